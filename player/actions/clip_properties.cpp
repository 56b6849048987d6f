#include "player/actions/clip_properties.h"

#include <cmath>

#include "player/actions/conversions.h"
#include "player/timeline/movie_clip.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwipsPerPixel = 20;

// The placement of a clip in its parent's display list; null for the root.
sDisplayObject* PlacementOf(cMovieClip& clip)
{
    if (clip.Parent == nullptr)
        return nullptr;
    for (auto& [depth, object] : clip.Parent->DisplayList) {
        if (object.Clip.get() == &clip)
            return &object;
    }
    return nullptr;
}

double XScaleOf(const sMatrix& m)
{
    return std::sqrt(m.ScaleX * m.ScaleX + m.Skew0 * m.Skew0) * 100;
}

double YScaleOf(const sMatrix& m)
{
    return std::sqrt(m.ScaleY * m.ScaleY + m.Skew1 * m.Skew1) * 100;
}

double RotationOf(const sMatrix& m)
{
    return std::atan2(m.Skew0, m.ScaleX) * 180 / Pi;
}

// Rebuilds the matrix from scales (percent) and rotation (degrees).
void Compose(sMatrix& m, double xScale, double yScale, double rotation)
{
    double radians = rotation * Pi / 180;
    m.ScaleX = std::cos(radians) * xScale / 100;
    m.Skew0 = std::sin(radians) * xScale / 100;
    m.Skew1 = -std::sin(radians) * yScale / 100;
    m.ScaleY = std::cos(radians) * yScale / 100;
}

int32_t Twips(double pixels)
{
    double twips = pixels * TwipsPerPixel;
    return std::isfinite(twips) && std::fabs(twips) < 1e9 ? static_cast<int32_t>(twips) : 0;
}

}  // namespace

std::string TargetPath(const cMovieClip& clip)
{
    if (clip.Parent == nullptr)
        return "/";
    std::string parent = TargetPath(*clip.Parent);
    return (parent == "/" ? "" : parent) + "/" + clip.Name;
}

cValue GetClipProperty(cMovieClip& clip, int property, int version)
{
    const sDisplayObject* placement = PlacementOf(clip);
    sMatrix matrix = placement != nullptr ? placement->Matrix : sMatrix();
    switch (property) {
    case ClipProperty::X:
        return cValue::Number(matrix.TranslateX / TwipsPerPixel);
    case ClipProperty::Y:
        return cValue::Number(matrix.TranslateY / TwipsPerPixel);
    case ClipProperty::XScale:
        return cValue::Number(XScaleOf(matrix));
    case ClipProperty::YScale:
        return cValue::Number(YScaleOf(matrix));
    case ClipProperty::CurrentFrame:
        return cValue::Number(clip.CurrentFrame() + 1);
    case ClipProperty::TotalFrames:
    case ClipProperty::FramesLoaded:
        return cValue::Number(clip.FrameCount());
    case ClipProperty::Alpha:
        return cValue::Number(placement != nullptr ? placement->ColorTransform.Multiply[3] * 100.0 / 256 : 100);
    case ClipProperty::Visible: {
        bool visible = placement == nullptr || placement->Visible;
        return version >= 5 ? cValue::Boolean(visible) : cValue::Number(visible ? 1 : 0);
    }
    case ClipProperty::Width:
    case ClipProperty::Height:
        return cValue::Number(0);
    case ClipProperty::Rotation:
        return cValue::Number(RotationOf(matrix));
    case ClipProperty::Target:
        return cValue::String(TargetPath(clip));
    case ClipProperty::Name:
        return cValue::String(clip.Name);
    default:
        return cValue();
    }
}

void SetClipProperty(cMovieClip& clip, int property, const cValue& value, int version)
{
    sDisplayObject* placement = PlacementOf(clip);
    if (property == ClipProperty::Name) {
        clip.Name = ToString(value, version);
        if (placement != nullptr)
            placement->Name = clip.Name;
        return;
    }
    if (placement == nullptr)
        return;
    sMatrix& matrix = placement->Matrix;
    double number = ToNumber(value, version);
    if (std::isnan(number) && property != ClipProperty::Visible)
        return;
    switch (property) {
    case ClipProperty::X:
        matrix.TranslateX = Twips(number);
        break;
    case ClipProperty::Y:
        matrix.TranslateY = Twips(number);
        break;
    case ClipProperty::XScale:
        Compose(matrix, number, YScaleOf(matrix), RotationOf(matrix));
        break;
    case ClipProperty::YScale:
        Compose(matrix, XScaleOf(matrix), number, RotationOf(matrix));
        break;
    case ClipProperty::Rotation:
        Compose(matrix, XScaleOf(matrix), YScaleOf(matrix), number);
        break;
    case ClipProperty::Alpha:
        placement->ColorTransform.Multiply[3] = static_cast<int16_t>(std::fmax(-32768, std::fmin(32767, number * 2.56)));
        break;
    case ClipProperty::Visible:
        placement->Visible = ToBoolean(value, version);
        break;
    default:
        break;
    }
}
