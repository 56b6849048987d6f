// The drawing methods of movie clips: lines, fills, gradient fills and
// fills of script bitmaps that scripts draw into a clip, in pixels of the
// clip's space.
#include <algorithm>
#include <cmath>
#include <string>

#include "player/actions/builtins/globals.h"
#include "player/actions/builtins/script_bitmap_class.h"
#include "player/actions/conversions.h"
#include "player/actions/native.h"
#include "player/render/stage.h"
#include "player/timeline/movie_clip.h"

namespace {

// Gradients drawn by script have at most this many colours; the rest of a
// longer list is left out.
constexpr size_t MaxScriptGradientStops = 15;

// The drawing of the clip a method was called on, made when it has none;
// null when the method was called on something else.
cClipDrawing* DrawingOf(const sNativeCall& call)
{
    cMovieClip* clip = ThisClip(call);
    if (clip == nullptr)
        return nullptr;
    if (clip->Drawing == nullptr)
        clip->Drawing = std::make_unique<cClipDrawing>();
    return clip->Drawing.get();
}

// An alpha of 0 to 100 (beyond it the nearer end, what is no number 0) as
// 0 to 255.
uint32_t AlphaOf(double percent)
{
    return percent > 0 ? static_cast<uint32_t>(std::min(percent, 100.0) * 255 / 100) : 0;
}

// 0xAARRGGBB of the RGB number at index and the alpha of 0 to 100 after
// it; without an alpha argument (undefined is one) the colour is opaque.
uint32_t ColorOf(const sNativeCall& call, size_t index)
{
    uint32_t alpha = call.Arguments.size() > index + 1 ? AlphaOf(call.Number(index + 1)) : 0xFF;
    return alpha << 24 | (call.Convert().Uint32(call.Argument(index)) & 0xFFFFFF);
}

// lineStyle(thickness, rgb, alpha, pixelHinting, noScale, capsStyle,
// jointStyle, miterLimit): thickness in pixels from 0 (a hairline) to 255;
// without one, no lines.
cValue LineStyle(sNativeCall& call)
{
    cClipDrawing* drawing = DrawingOf(call);
    if (drawing == nullptr)
        return cValue();
    if (call.Argument(0).Is(eValueKind::Undefined)) {
        drawing->NoLine();
        return cValue();
    }
    double thickness = call.Number(0);
    sLineStyle style;
    style.Width = static_cast<uint16_t>(std::lround((thickness > 0 ? std::min(thickness, 255.0) : 0) * TwipsPerPixel));
    style.Color = ColorOf(call, 1);
    style.PixelHinting = call.Convert().Boolean(call.Argument(3));
    std::string scaling = call.Argument(4).Is(eValueKind::Undefined) ? "normal" : call.Text(4);
    style.NoHorizontalScale = scaling == "none" || scaling == "horizontal";
    style.NoVerticalScale = scaling == "none" || scaling == "vertical";
    std::string caps = call.Argument(5).Is(eValueKind::Undefined) ? "round" : call.Text(5);
    style.StartCap = style.EndCap = caps == "none" ? eLineCap::None : caps == "square" ? eLineCap::Square : eLineCap::Round;
    std::string joint = call.Argument(6).Is(eValueKind::Undefined) ? "round" : call.Text(6);
    style.Join = joint == "miter" ? eLineJoin::Miter : joint == "bevel" ? eLineJoin::Bevel : eLineJoin::Round;
    double limit = call.Argument(7).Is(eValueKind::Undefined) ? 3 : call.Number(7);
    style.MiterLimit = limit >= 1 ? std::min(limit, 255.0) : 1;
    drawing->LineStyle(style);
    return cValue();
}

// A number of a matrix object as a part of sMatrix; what is not finite
// makes 0.
double Part(double number)
{
    return std::isfinite(number) ? number : 0;
}

// Pixels as twips held within what a matrix's translation can be.
int32_t Twips(double pixels)
{
    constexpr int32_t Limit = 1000000000;
    return ClampToInteger<int32_t>(pixels * TwipsPerPixel, -Limit, Limit);
}

// A matrix object of the form {a, b, c, d, tx, ty} (a flash.geom.Matrix):
// the object must have each of them itself, a to d finite; tx and ty in
// pixels, 0 when not finite. False, leaving matrix, when it is not one.
bool MatrixFromObject(const sNativeCall& call, const cObject& object, sMatrix& matrix)
{
    double parts[4];
    const char* names[] = {"a", "b", "c", "d"};
    for (size_t i = 0; i < 4; ++i) {
        if (!object.Has(names[i], call.Version))
            return false;
        parts[i] = call.Convert().Number(object.Get(names[i], call.Version));
        if (!std::isfinite(parts[i]))
            return false;
    }
    if (!object.Has("tx", call.Version) || !object.Has("ty", call.Version))
        return false;
    matrix.ScaleX = parts[0];
    matrix.Skew0 = parts[1];
    matrix.Skew1 = parts[2];
    matrix.ScaleY = parts[3];
    matrix.TranslateX = Twips(Part(call.Convert().Number(object.Get("tx", call.Version))));
    matrix.TranslateY = Twips(Part(call.Convert().Number(object.Get("ty", call.Version))));
    return true;
}

// A gradient's matrix object, as the matrix from the gradient square
// (-819.2 to 819.2 pixels each way) to the clip's space in twips. Three
// forms: {matrixType: "box", x, y, w, h, r} (the box the square fills,
// turned by r radians about its centre); from version 8 the form of
// flash.geom.Matrix; otherwise the 3 x 3 matrix {a, b, d, e, g, h} (rows
// a b c, d e f, g h i) that takes a square of one pixel centred on 0 to
// the clip's space in pixels.
sMatrix GradientMatrixOf(const sNativeCall& call, const cObject& object)
{
    auto number = [&](const char* name) { return call.Convert().Number(object.Get(name, call.Version)); };
    constexpr double SquarePixels = 32768 / TwipsPerPixel;
    sMatrix matrix;
    if (call.Convert().Text(object.Get("matrixType", call.Version)) == "box") {
        double x = number("x"), y = number("y"), w = number("w"), h = number("h"), turn = number("r");
        double width = w / SquarePixels, height = h / SquarePixels;
        matrix.ScaleX = Part(width * std::cos(turn));
        matrix.Skew0 = Part(width * std::sin(turn));
        matrix.Skew1 = Part(-height * std::sin(turn));
        matrix.ScaleY = Part(height * std::cos(turn));
        matrix.TranslateX = Twips(Part(x + w / 2));
        matrix.TranslateY = Twips(Part(y + h / 2));
        return matrix;
    }
    if (call.Version >= 8 && MatrixFromObject(call, object, matrix))
        return matrix;
    matrix.ScaleX = Part(number("a") / SquarePixels);
    matrix.Skew0 = Part(number("b") / SquarePixels);
    matrix.Skew1 = Part(number("d") / SquarePixels);
    matrix.ScaleY = Part(number("e") / SquarePixels);
    matrix.TranslateX = Twips(Part(number("g")));
    matrix.TranslateY = Twips(Part(number("h")));
    return matrix;
}

// The length of an array-like object as a count: its "length" through
// valueOf.
double LengthOf(const sNativeCall& call, const cObject& list)
{
    double length = call.Convert().Integer(list.Get("length", call.Version));
    return length > 0 ? length : 0;
}

bool IsObject(const cValue& value)
{
    return value.Is(eValueKind::Object);
}

// The stops of beginGradientFill's colors, alphas and ratios: array-like
// objects of one length, read element by element (colours as RGB numbers,
// alphas 0 to 100). False when their lengths differ or a ratio lies
// outside 0 to 255 (a fraction above -1 counts as 0): the gradient is
// refused.
bool StopsOf(const sNativeCall& call, const cObject& colors, const cObject& alphas, const cObject& ratios,
             std::vector<sGradientStop>& stops)
{
    double length = LengthOf(call, colors);
    if (LengthOf(call, alphas) != length || LengthOf(call, ratios) != length)
        return false;
    size_t count = static_cast<size_t>(std::min<double>(length, MaxScriptGradientStops));
    for (size_t i = 0; i < count; ++i) {
        std::string index = std::to_string(i);
        uint32_t rgb = call.Convert().Uint32(colors.Get(index, call.Version)) & 0xFFFFFF;
        uint32_t alpha = AlphaOf(call.Convert().Number(alphas.Get(index, call.Version)));
        double ratio = call.Convert().Number(ratios.Get(index, call.Version));
        if (ratio <= -1 || ratio >= 256)
            return false;
        stops.push_back({ClampToInteger<uint8_t>(ratio), alpha << 24 | rgb});
    }
    return true;
}

// The gradient beginGradientFill's arguments describe; false when they
// describe none (a type other than "linear" and "radial", lists or a
// matrix that are no objects, stops refused).
bool GradientOf(const sNativeCall& call, sFillStyle& fill)
{
    std::string type = call.Text(0);
    if ((type != "linear" && type != "radial") || !IsObject(call.Argument(1)) || !IsObject(call.Argument(2)) ||
        !IsObject(call.Argument(3)) || !IsObject(call.Argument(4)))
        return false;
    fill.Kind = eFillKind::Gradient;
    fill.Radial = type == "radial";
    if (!StopsOf(call, *call.Argument(1).AsObject(), *call.Argument(2).AsObject(), *call.Argument(3).AsObject(),
                 fill.Stops))
        return false;
    fill.Color = fill.Stops.empty() ? EmptyGradientColor : fill.Stops.front().Color;
    fill.Matrix = GradientMatrixOf(call, *call.Argument(4).AsObject());
    std::string spread = call.Text(5);
    fill.Spread = spread == "reflect" ? eGradientSpread::Reflect
                  : spread == "repeat" ? eGradientSpread::Repeat
                                       : eGradientSpread::Pad;
    fill.LinearRgb = call.Text(6) == "linearRGB";
    double focus = call.Number(7);
    fill.Focus = fill.Radial && focus == focus ? std::clamp(focus, -1.0, 1.0) : 0;
    return true;
}

// beginGradientFill(fillType, colors, alphas, ratios, matrix,
// spreadMethod, interpolationMethod, focalPointRatio). An undefined type
// ends the fill; fewer than five arguments, or more than the version
// takes (five before version 8, eight from it), change nothing; arguments
// that describe no gradient end the fill.
cValue BeginGradientFill(sNativeCall& call)
{
    cClipDrawing* drawing = DrawingOf(call);
    size_t count = call.Arguments.size();
    if (drawing == nullptr)
        return cValue();
    if (call.Argument(0).Is(eValueKind::Undefined)) {
        drawing->EndFill();
        return cValue();
    }
    if (count < 5 || count > (call.Version >= 8 ? 8u : 5u))
        return cValue();
    sFillStyle fill;
    if (GradientOf(call, fill))
        drawing->BeginFill(fill);
    else
        drawing->EndFill();
    return cValue();
}

// beginBitmapFill(bitmap, matrix, repeat, smoothing): a BitmapData, its
// pixels taken to the clip's space by the matrix (a flash.geom.Matrix in
// pixels; anything else, or one that cannot be inverted, leaves the
// bitmap as it is), tiled unless repeat is false, smoothed when smoothing
// is true. The fill shows the bitmap as it is whenever it is drawn, and
// nothing once it is disposed.
cValue BeginBitmapFill(sNativeCall& call)
{
    cClipDrawing* drawing = DrawingOf(call);
    cBitmapDataHost* host = HostOf<cBitmapDataHost>(call.Argument(0));
    if (drawing == nullptr)
        return cValue();
    if (host == nullptr || host->Bitmap == nullptr) {
        drawing->EndFill();
        return cValue();
    }
    sFillStyle fill;
    fill.Kind = eFillKind::Bitmap;
    fill.Color = 0;
    fill.LivePixels = host->Bitmap;
    sMatrix matrix;
    const cValue& given = call.Argument(1);
    if (IsObject(given) && MatrixFromObject(call, *given.AsObject(), matrix) &&
        matrix.ScaleX * matrix.ScaleY - matrix.Skew0 * matrix.Skew1 != 0)
        fill.Matrix = matrix;
    for (double* part : {&fill.Matrix.ScaleX, &fill.Matrix.Skew0, &fill.Matrix.Skew1, &fill.Matrix.ScaleY})
        *part *= TwipsPerPixel;
    fill.BitmapRepeats = call.Argument(2).Is(eValueKind::Undefined) || ToBoolean(call.Argument(2), call.Version);
    fill.BitmapSmoothed = ToBoolean(call.Argument(3), call.Version);
    drawing->BeginFill(fill);
    return cValue();
}

// A point's coordinates in pixels, as twips.
double PointTwips(const sNativeCall& call, size_t index)
{
    return call.Number(index) * TwipsPerPixel;
}

}  // namespace

// Drawing came with version 6; the gradients of lines and fills of
// bitmaps with version 8.
tMembers ClipDrawingMethods()
{
    constexpr uint16_t From6 = Member::HiddenPermanent | Member::From6;
    constexpr uint16_t From8 = Member::HiddenPermanent | Member::From8;
    return {
        Member::Method("lineStyle", From6, LineStyle),
        Member::Method("beginFill", From6, [](sNativeCall& call) {
            if (cClipDrawing* drawing = DrawingOf(call)) {
                if (call.Argument(0).Is(eValueKind::Undefined)) {
                    drawing->EndFill();
                } else {
                    sFillStyle fill;
                    fill.Color = ColorOf(call, 0);
                    drawing->BeginFill(fill);
                }
            }
            return cValue();
        }),
        Member::Method("beginGradientFill", From6, BeginGradientFill),
        Member::Method("beginBitmapFill", From8, BeginBitmapFill),
        Member::Method("endFill", From6, [](sNativeCall& call) {
            if (cClipDrawing* drawing = DrawingOf(call))
                drawing->EndFill();
            return cValue();
        }),
        // moveTo(x, y), lineTo(x, y) and curveTo(controlX, controlY, x, y) do
        // nothing without all their coordinates.
        Member::Method("moveTo", From6, [](sNativeCall& call) {
            if (cClipDrawing* drawing = call.Arguments.size() >= 2 ? DrawingOf(call) : nullptr)
                drawing->MoveTo(PointTwips(call, 0), PointTwips(call, 1));
            return cValue();
        }),
        Member::Method("lineTo", From6, [](sNativeCall& call) {
            if (cClipDrawing* drawing = call.Arguments.size() >= 2 ? DrawingOf(call) : nullptr)
                drawing->LineTo(PointTwips(call, 0), PointTwips(call, 1));
            return cValue();
        }),
        Member::Method("curveTo", From6, [](sNativeCall& call) {
            if (cClipDrawing* drawing = call.Arguments.size() >= 4 ? DrawingOf(call) : nullptr)
                drawing->CurveTo(PointTwips(call, 0), PointTwips(call, 1), PointTwips(call, 2), PointTwips(call, 3));
            return cValue();
        }),
        Member::Method("clear", From6, [](sNativeCall& call) {
            if (cClipDrawing* drawing = DrawingOf(call))
                drawing->Clear();
            return cValue();
        }),
    };
}
