#include "player/actions/clip_properties.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>
#include <iterator>
#include <vector>

#include "player/actions/clip_geometry.h"
#include "player/actions/clip_paths.h"
#include "player/actions/conversions.h"
#include "player/swf/swf_movie.h"
#include "player/timeline/movie_clip.h"

namespace {

// _quality by eQuality.
const char* const QualityNames[] = {"LOW", "MEDIUM", "HIGH", "BEST"};

// _highquality: 0 low, 1 high (medium too), 2 best.
int HighQualityOf(eQuality quality)
{
    return quality == eQuality::Low ? 0 : quality == eQuality::Best ? 2 : 1;
}

// Sets _quality by its name (in any case) or _highquality by its number;
// other values leave it, text that is no number too (which movies before
// version 5 would read as 0).
void SetQuality(eQuality& quality, int property, const cValue& value, int version)
{
    if (property == ClipProperty::HighQuality) {
        double number = ToNumber(value, std::max(version, 5));
        // NaN and other numbers match none of the three and leave the quality. Setting 1 gives
        // High even where Medium was set, though both read back as 1.
        if (number == 0 || number == 1 || number == 2)
            quality = number == 0 ? eQuality::Low : number == 1 ? eQuality::High : eQuality::Best;
        return;
    }
    std::string name = ToString(value, version);
    for (char& letter : name)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // The index is cast to eQuality, so QualityNames must keep the enum's order.
    for (int i = 0; i < 4; ++i)
        if (name == QualityNames[i])
            quality = static_cast<eQuality>(i);
}

constexpr double Pi = 3.14159265358979323846;

// The property names in the order of their numbers.
constexpr std::string_view PropertyNames[] = {
    "_x",        "_y",      "_xscale",       "_yscale", "_currentframe", "_totalframes", "_alpha",      "_visible",
    "_width",    "_height", "_rotation",     "_target", "_framesloaded", "_name",        "_droptarget", "_url",
    "_highquality", "_focusrect", "_soundbuftime", "_quality"};

double XScaleOf(const sMatrix& m)
{
    // The length of the matrix's x axis: ScaleX 0 and Skew0 2 give 200 percent. A length is never
    // negative, so a script's -100 would read back as 100 from the matrix alone; ScriptScale keeps
    // the sign.
    return std::sqrt(m.ScaleX * m.ScaleX + m.Skew0 * m.Skew0) * 100;
}

double YScaleOf(const sMatrix& m)
{
    return std::sqrt(m.ScaleY * m.ScaleY + m.Skew1 * m.Skew1) * 100;
}

double RotationOf(const sMatrix& m)
{
    // The angle of the x axis alone: ScaleX 0 and Skew0 2 give 90 degrees, whatever Skew1 and
    // ScaleY hold.
    return std::atan2(m.Skew0, m.ScaleX) * 180 / Pi;
}

// Rebuilds the matrix from scales (percent) and rotation (degrees).
void Compose(sMatrix& m, double xScale, double yScale, double rotation)
{
    // Scales 200 and 100 with rotation 90 give ScaleX 0, Skew0 2, Skew1 -1 and ScaleY 0, up to
    // rounding. The translation is left alone.
    double radians = rotation * Pi / 180;
    m.ScaleX = std::cos(radians) * xScale / 100;
    m.Skew0 = std::sin(radians) * xScale / 100;
    m.Skew1 = -std::sin(radians) * yScale / 100;
    m.ScaleY = std::cos(radians) * yScale / 100;
}

// A property's name, in lower case as in PropertyNames, and its number.
struct sNamedProperty {
    std::string_view Name;
    int Property;
};

// The longest property name: "_currentframe", "_framesloaded", "_soundbuftime".
constexpr size_t MaxPropertyNameLength = 13;

// The properties by the length of their names; the mouse's properties,
// numbered apart from the others, among them.
const std::vector<sNamedProperty>* PropertiesByLength()
{
    static const auto table = [] {
        std::array<std::vector<sNamedProperty>, MaxPropertyNameLength + 1> byLength;
        for (int property = 0; property < static_cast<int>(std::size(PropertyNames)); ++property)
            byLength[PropertyNames[property].size()].push_back({PropertyNames[property], property});
        for (sNamedProperty mouse : {sNamedProperty{"_xmouse", ClipProperty::XMouse},
                                     sNamedProperty{"_ymouse", ClipProperty::YMouse}})
            byLength[mouse.Name.size()].push_back(mouse);
        return byLength;
    }();
    return table.data();
}

// The bounds of what clip shows in its parent's coordinates.
sTwipsBounds BoundsInParent(const cMovieClip& clip, const sMatrix& matrix)
{
    return ClipBounds(clip, sTwipsMatrix::From(matrix), true);
}

// The mouse position in clip's coordinates, in pixels.
double MouseCoordinate(const cMovieClip& clip, bool vertical)
{
    sAffine fromStage;
    // The shared mouse position is in stage twips, so it goes through the inverse of the clip's
    // stage transform before it is divided into pixels.
    Inverted(ClipToStage(clip), fromStage);
    double x = clip.Shared().MouseX, y = clip.Shared().MouseY;
    Transform(fromStage, x, y);
    return (vertical ? y : x) / TwipsPerPixel;
}

using sScaleRotation = sDisplayObject::sScaleRotation;

// The scales and rotation a script set, else those of the matrix.
sScaleRotation ScaleRotationOf(const sDisplayObject& placement)
{
    if (placement.ScriptScale)
        return *placement.ScriptScale;
    const sMatrix& m = placement.Matrix;
    return {XScaleOf(m), YScaleOf(m), RotationOf(m)};
}

void SetScaleRotation(sDisplayObject& placement, sScaleRotation scale)
{
    // Turns read back between -180 and 180 degrees (both kept as set).
    double rotation = std::fmod(scale.Rotation, 360);
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270
    // becomes -90, -190 becomes 170, and 540 becomes 180.
    if (rotation > 180)
        rotation -= 360;
    else if (rotation < -180)
        rotation += 360;
    scale.Rotation = rotation;
    // Both forms are written from the same wrapped angle. ScaleRotationOf prefers ScriptScale, so
    // changing the scales in the matrix alone would leave scripts reading the old values.
    placement.ScriptScale = scale;
    Compose(placement.Matrix, scale.XScale, scale.YScale, scale.Rotation);
}

// Scales the placement so that what it shows measures size pixels across
// (or down) in its parent, as the reference does it for a turned clip too.
// Turned as the clip is, the clip's own bounds (its shapes before its
// placement) make a box of cos · width + sin · height across and
// sin · width + cos · height down at a scale of one. The scale of the side
// set is the size over that box's side; the other scale is what the clip
// measures now on the other side over the box's other side, its sign kept
// (a clip flipped that way stays flipped). A line (no
// box on the other side) takes the plain factor of its own side; a clip
// that shows nothing is scaled to nothing both ways.
void ScaleTo(const cMovieClip& clip, sDisplayObject& placement, double size, bool vertical)
{
    sTwipsBounds bounds = ClipBounds(clip, sTwipsMatrix(), true);
    const sTwipsRect& rect = bounds.Rect;
    double width = double(rect.XMax) - rect.XMin, height = double(rect.YMax) - rect.YMin;
    double across = vertical ? height : width;
    sScaleRotation scale = ScaleRotationOf(placement);
    if (bounds.Empty) {
        scale.XScale = scale.YScale = 0;
        SetScaleRotation(placement, scale);
        return;
    }
    if (across == 0)
        return;
    double radians = scale.Rotation * Pi / 180;
    double cos = std::fabs(std::cos(radians)), sin = std::fabs(std::sin(radians));
    double boxWidth = cos * width + sin * height, boxHeight = sin * width + cos * height;
    const sTwipsRect now = BoundsInParent(clip, placement.Matrix).Rect;
    double twips = size * TwipsPerPixel;
    sScaleRotation turned = scale;
    if (vertical) {
        turned.YScale = 100 * twips / boxHeight;
        turned.XScale = std::copysign(100 * (double(now.XMax) - now.XMin) / boxWidth, scale.XScale);
    } else {
        turned.XScale = 100 * twips / boxWidth;
        turned.YScale = std::copysign(100 * (double(now.YMax) - now.YMin) / boxHeight, scale.YScale);
    }
    if (std::isfinite(turned.XScale) && std::isfinite(turned.YScale))
        scale = turned;
    else
        (vertical ? scale.YScale : scale.XScale) = 100 * twips / across;
    SetScaleRotation(placement, scale);
}

int32_t Twips(double pixels)
{
    double twips = pixels * TwipsPerPixel;
    // Cuts toward zero: 1.99 pixels are 39.8 twips and become 39. NaN, infinities and magnitudes
    // from 1e9 twips up become 0, since casting a value outside the range of int32_t is undefined.
    return std::isfinite(twips) && std::fabs(twips) < 1e9 ? static_cast<int32_t>(twips) : 0;
}

}  // namespace

int ClipPropertyNamed(const std::string& name)
{
    // Property names are compared without regard to ASCII case, whatever
    // the movie's version, only with those of the same length.
    if (name.size() < 2 || name.size() > MaxPropertyNameLength || name[0] != '_')
        return -1;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    auto same = [&](std::string_view text) {
        for (size_t i = 1; i < name.size(); ++i) {
            if (lower(name[i]) != text[i])
                return false;
        }
        return true;
    };
    for (const sNamedProperty& candidate : PropertiesByLength()[name.size()]) {
        if (same(candidate.Name))
            return candidate.Property;
    }
    return -1;
}

cValue GetPlacementProperty(const sDisplayObject* placement, int property, int version)
{
    // Takes the place of a null placement, so an object off the stage reads a display object's
    // default values.
    static const sDisplayObject none;
    const sDisplayObject& object = placement != nullptr ? *placement : none;
    const sMatrix& matrix = object.Matrix;
    switch (property) {
    case ClipProperty::X:
        return cValue::Number(matrix.TranslateX / TwipsPerPixel);
    case ClipProperty::Y:
        return cValue::Number(matrix.TranslateY / TwipsPerPixel);
    case ClipProperty::XScale:
        return cValue::Number(ScaleRotationOf(object).XScale);
    case ClipProperty::YScale:
        return cValue::Number(ScaleRotationOf(object).YScale);
    case ClipProperty::Alpha:
        // A multiplier of 256 is 100 percent, so 128 reads as 50.
        return cValue::Number(object.ColorTransform.Multiply[3] * 100.0 / 256);
    case ClipProperty::Visible: {
        return version >= 5 ? cValue::Boolean(object.Visible) : cValue::Number(object.Visible ? 1 : 0);
    }
    case ClipProperty::Rotation:
        return cValue::Number(ScaleRotationOf(object).Rotation);
    default:
        return cValue();
    }
}

cValue GetClipProperty(cMovieClip& clip, int property, int version)
{
    switch (property) {
    case ClipProperty::CurrentFrame:
        return cValue::Number(clip.CurrentFrame() + 1);
    case ClipProperty::TotalFrames:
    case ClipProperty::FramesLoaded:
        return cValue::Number(clip.FrameCount());
    case ClipProperty::Width:
    case ClipProperty::Height: {
        const sDisplayObject* placement = clip.Placement();
        sTwipsRect bounds = BoundsInParent(clip, placement != nullptr ? placement->Matrix : sMatrix()).Rect;
        double size = property == ClipProperty::Width ? double(bounds.XMax) - bounds.XMin
                                                      : double(bounds.YMax) - bounds.YMin;
        return cValue::Number(size / TwipsPerPixel);
    }
    case ClipProperty::XMouse:
    case ClipProperty::YMouse:
        return cValue::Number(MouseCoordinate(clip, property == ClipProperty::YMouse));
    case ClipProperty::Target:
        return cValue::String(TargetPath(clip));
    case ClipProperty::Name:
        return cValue::String(clip.Name);
    case ClipProperty::DropTarget:
        return cValue::String(clip.DropTarget);
    case ClipProperty::Url:
        return cValue::String("");
    case ClipProperty::HighQuality:
        return cValue::Number(HighQualityOf(clip.Shared().Quality));
    case ClipProperty::FocusRect:
        return cValue::Number(1);
    case ClipProperty::SoundBufTime:
        return cValue::Number(5);
    case ClipProperty::Quality:
        return cValue::String(QualityNames[static_cast<int>(clip.Shared().Quality)]);
    default:
        return GetPlacementProperty(clip.Placement(), property, version);
    }
}

void SetClipProperty(cMovieClip& clip, int property, const cValue& value, int version)
{
    // Quality and name come before the placement check because they need no placement: the quality
    // is shared, and a clip off the stage can still be renamed.
    if (property == ClipProperty::Quality || property == ClipProperty::HighQuality) {
        SetQuality(clip.Shared().Quality, property, value, version);
        return;
    }
    sDisplayObject* placement = clip.Placement();
    if (property == ClipProperty::Name) {
        clip.Name = ToString(value, version);
        // The placement carries a name of its own, which has to follow the clip's.
        if (placement != nullptr)
            placement->Name = clip.Name;
        return;
    }
    if (placement == nullptr)
        return;
    if (property == ClipProperty::Width || property == ClipProperty::Height) {
        double size = ToNumber(value, version);
        if (std::isnan(size))
            return;
        ScaleTo(clip, *placement, size, property == ClipProperty::Height);
        placement->TransformedByScript = true;
        return;
    }
    SetPlacementProperty(*placement, property, value, version);
}

void SetPlacementProperty(sDisplayObject& placement, int property, const cValue& value, int version)
{
    sMatrix& matrix = placement.Matrix;
    // Values that are no number (NaN, undefined, null) leave the properties
    // as they were; _visible too, which any other number sets.
    double number = ToNumber(value, version);
    if (std::isnan(number) || value.Is(eValueKind::Undefined) || value.Is(eValueKind::Null))
        return;
    switch (property) {
    case ClipProperty::X:
        matrix.TranslateX = Twips(number);
        break;
    case ClipProperty::Y:
        matrix.TranslateY = Twips(number);
        break;
    case ClipProperty::XScale:
    case ClipProperty::YScale:
    case ClipProperty::Rotation: {
        sScaleRotation scale = ScaleRotationOf(placement);
        (property == ClipProperty::XScale   ? scale.XScale
         : property == ClipProperty::YScale ? scale.YScale
                                            : scale.Rotation) = number;
        SetScaleRotation(placement, scale);
        break;
    }
    case ClipProperty::Alpha:
        placement.ColorTransform.Multiply[3] = ClampToInteger<int16_t>(number * 2.56);
        break;
    case ClipProperty::Visible:
        placement.Visible = number != 0;
        return;
    default:
        return;
    }
    // The timeline no longer moves or fades what a script has.
    placement.TransformedByScript = true;
}
