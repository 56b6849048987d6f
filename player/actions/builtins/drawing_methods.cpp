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

// Gradients drawn by script have at most this many colours.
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

// An alpha of 0 to 100 as 0 to 255; left out, 100.
uint32_t AlphaOf(const sNativeCall& call, const cValue& alpha)
{
    if (alpha.Is(eValueKind::Undefined))
        return 0xFF;
    double percent = call.Convert().Number(alpha);
    return percent > 0 ? static_cast<uint32_t>(std::lround(std::min(percent, 100.0) * 2.55)) : 0;
}

// 0xAARRGGBB of an RGB number and an alpha of 0 to 100.
uint32_t ColorOf(const sNativeCall& call, const cValue& rgb, const cValue& alpha)
{
    uint32_t color = call.Convert().Uint32(rgb);
    return AlphaOf(call, alpha) << 24 | (color & 0xFFFFFF);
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
    style.Color = ColorOf(call, call.Argument(1), call.Argument(2));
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

// The number at index of an array-like object; NaN when there is none.
double ElementOf(const sNativeCall& call, const cValue& array, size_t index)
{
    if (!array.Is(eValueKind::Object))
        return std::nan("");
    return call.Convert().Number(array.AsObject()->Get(std::to_string(index), call.Version));
}

// A gradient's matrix object: {matrixType: "box", x, y, w, h, r} or
// {a, b, c, d, tx, ty}, in pixels, as the matrix from the gradient square
// (-819.2 to 819.2 pixels each way) to the clip's space in twips.
sMatrix GradientMatrixOf(const sNativeCall& call, const cValue& value)
{
    sMatrix matrix;
    if (!value.Is(eValueKind::Object))
        return matrix;
    const cObject& object = *value.AsObject();
    auto number = [&](const char* name) { return call.Convert().Number(object.Get(name, call.Version)); };
    auto twips = [](double pixels) {
        constexpr int32_t Limit = 1000000000;
        return ClampToInteger<int32_t>(pixels * TwipsPerPixel, -Limit, Limit);
    };
    if (call.Convert().Text(object.Get("matrixType", call.Version)) == "box") {
        double width = number("w") / 1638.4, height = number("h") / 1638.4, turn = number("r");
        matrix.ScaleX = width * std::cos(turn);
        matrix.Skew0 = width * std::sin(turn);
        matrix.Skew1 = -height * std::sin(turn);
        matrix.ScaleY = height * std::cos(turn);
        matrix.TranslateX = twips(number("x") + number("w") / 2);
        matrix.TranslateY = twips(number("y") + number("h") / 2);
        return matrix;
    }
    matrix.ScaleX = number("a");
    matrix.Skew0 = number("b");
    matrix.Skew1 = number("c");
    matrix.ScaleY = number("d");
    matrix.TranslateX = twips(number("tx"));
    matrix.TranslateY = twips(number("ty"));
    return matrix;
}

// beginGradientFill(fillType, colors, alphas, ratios, matrix,
// spreadMethod, interpolationMethod, focalPointRatio).
cValue BeginGradientFill(sNativeCall& call)
{
    cClipDrawing* drawing = DrawingOf(call);
    if (drawing == nullptr)
        return cValue();
    std::string type = call.Text(0);
    if (type != "linear" && type != "radial") {
        drawing->EndFill();
        return cValue();
    }
    sFillStyle fill;
    fill.Kind = eFillKind::Gradient;
    fill.Radial = type == "radial";
    for (size_t i = 0; i < MaxScriptGradientStops; ++i) {
        double rgb = ElementOf(call, call.Argument(1), i), alpha = ElementOf(call, call.Argument(2), i);
        double ratio = ElementOf(call, call.Argument(3), i);
        if (std::isnan(rgb) || std::isnan(alpha) || std::isnan(ratio))
            break;
        uint32_t color = ColorOf(call, cValue::Number(rgb), cValue::Number(alpha));
        fill.Stops.push_back({ClampToInteger<uint8_t>(ratio), color});
    }
    if (!fill.Stops.empty())
        fill.Color = fill.Stops.front().Color;
    fill.Matrix = GradientMatrixOf(call, call.Argument(4));
    std::string spread = call.Text(5);
    fill.Spread = spread == "reflect" ? eGradientSpread::Reflect
                  : spread == "repeat" ? eGradientSpread::Repeat
                                       : eGradientSpread::Pad;
    fill.LinearRgb = call.Text(6) == "linearRGB";
    double focus = call.Number(7);
    fill.Focus = fill.Radial && focus == focus ? std::clamp(focus, -1.0, 1.0) : 0;
    drawing->BeginFill(fill);
    return cValue();
}

// beginBitmapFill(bitmap, matrix, repeat, smoothing): a BitmapData, its
// pixels taken to the clip's space by the matrix (in pixels), tiled unless
// repeat is false, smoothed when smoothing is true. The fill shows the
// bitmap as it is whenever it is drawn.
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
    fill.Color = BitmapStandInColor;
    fill.LivePixels = host->Bitmap;
    fill.Matrix = GradientMatrixOf(call, call.Argument(1));
    for (double* part : {&fill.Matrix.ScaleX, &fill.Matrix.Skew0, &fill.Matrix.Skew1, &fill.Matrix.ScaleY})
        *part = std::isfinite(*part) ? *part * TwipsPerPixel : TwipsPerPixel;
    fill.BitmapRepeats = call.Argument(2).Is(eValueKind::Undefined) || ToBoolean(call.Argument(2), call.Version);
    fill.BitmapSmoothed = ToBoolean(call.Argument(3), call.Version);
    drawing->BeginFill(fill);
    return cValue();
}

// A point's coordinates in pixels, as twips.
double Twips(const sNativeCall& call, size_t index)
{
    return call.Number(index) * TwipsPerPixel;
}

}  // namespace

void AddClipDrawingMethods(cObject& prototype, int version)
{
    SetNativeMethod(prototype, "lineStyle", LineStyle, version);
    SetNativeMethod(prototype, "beginFill", [](sNativeCall& call) {
        if (cClipDrawing* drawing = DrawingOf(call)) {
            if (call.Argument(0).Is(eValueKind::Undefined)) {
                drawing->EndFill();
            } else {
                sFillStyle fill;
                fill.Color = ColorOf(call, call.Argument(0), call.Argument(1));
                drawing->BeginFill(fill);
            }
        }
        return cValue();
    }, version);
    SetNativeMethod(prototype, "beginGradientFill", BeginGradientFill, version);
    SetNativeMethod(prototype, "beginBitmapFill", BeginBitmapFill, version);
    SetNativeMethod(prototype, "endFill", [](sNativeCall& call) {
        if (cClipDrawing* drawing = DrawingOf(call))
            drawing->EndFill();
        return cValue();
    }, version);
    SetNativeMethod(prototype, "moveTo", [](sNativeCall& call) {
        if (cClipDrawing* drawing = DrawingOf(call))
            drawing->MoveTo(Twips(call, 0), Twips(call, 1));
        return cValue();
    }, version);
    SetNativeMethod(prototype, "lineTo", [](sNativeCall& call) {
        if (cClipDrawing* drawing = DrawingOf(call))
            drawing->LineTo(Twips(call, 0), Twips(call, 1));
        return cValue();
    }, version);
    SetNativeMethod(prototype, "curveTo", [](sNativeCall& call) {
        if (cClipDrawing* drawing = DrawingOf(call))
            drawing->CurveTo(Twips(call, 0), Twips(call, 1), Twips(call, 2), Twips(call, 3));
        return cValue();
    }, version);
    SetNativeMethod(prototype, "clear", [](sNativeCall& call) {
        if (cClipDrawing* drawing = DrawingOf(call))
            drawing->Clear();
        return cValue();
    }, version);
}
