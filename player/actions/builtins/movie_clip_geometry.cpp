// The methods of movie clips that measure them: getBounds, getRect,
// hitTest, localToGlobal and globalToLocal. Scripts count in pixels, the
// player in twips.
#include <cmath>

#include "player/actions/builtins/globals.h"
#include "player/actions/clip_geometry.h"
#include "player/actions/clip_paths.h"
#include "player/actions/conversions.h"
#include "player/actions/native.h"
#include "player/swf/swf_movie.h"
#include "player/timeline/movie_clip.h"

namespace {

// Edges of shapes a hit test looks at per action it is charged.
constexpr size_t HitEdgesPerAction = 64;

// The clip whose coordinates a measure is given in: the clip itself when
// no argument is given, a clip, or a target path from the clip; null
// otherwise.
cMovieClip* SpaceClip(const sNativeCall& call, cMovieClip& clip)
{
    if (call.Arguments.empty())
        return &clip;
    const cValue& target = call.Arguments[0];
    if (target.Is(eValueKind::Object) && target.AsObject()->Clip != nullptr)
        return target.AsObject()->Clip;
    if (target.Is(eValueKind::Null))
        return nullptr;
    std::string path = call.Convert().Text(target);
    return path.empty() ? nullptr : FindClipByPath(clip, path, call.Version);
}

// The bounds of the called clip in the coordinates of the clip the
// argument names, as an object of xMin, xMax, yMin and yMax. The object
// has no prototype (a trace shows it as "[type Object]").
cValue Measure(const sNativeCall& call, bool strokes)
{
    cMovieClip* clip = ThisClip(call);
    cMovieClip* space = clip != nullptr ? SpaceClip(call, *clip) : nullptr;
    if (space == nullptr)
        return cValue();
    // A clip measured in its own coordinates gives its bounds as they are;
    // in another clip's, each corner of the rectangle around them lands on
    // the stage, then in the other clip's coordinates, rounded each time.
    sTwipsBounds bounds = ClipBounds(*clip, sTwipsMatrix(), strokes);
    sTwipsMatrix fromStage;
    if (space != clip && MeasuredClipToStage(*space).Inverted(fromStage) && !bounds.Empty) {
        sTwipsBounds moved;
        moved.Add(bounds.Rect, MeasuredClipToStage(*clip), fromStage);
        bounds = moved;
    }
    double xMin = bounds.Rect.XMin, xMax = bounds.Rect.XMax, yMin = bounds.Rect.YMin, yMax = bounds.Rect.YMax;
    if (bounds.Empty)
        xMin = xMax = yMin = yMax = EmptyBoundsTwips;
    auto rect = std::make_shared<cObject>(eObjectKind::Object, nullptr);
    rect->Set("xMin", cValue::Number(xMin / TwipsPerPixel), call.Version);
    rect->Set("xMax", cValue::Number(xMax / TwipsPerPixel), call.Version);
    rect->Set("yMin", cValue::Number(yMin / TwipsPerPixel), call.Version);
    rect->Set("yMax", cValue::Number(yMax / TwipsPerPixel), call.Version);
    return cValue::Object(rect);
}

// Moves the point object's x and y (own plain numbers both, else it is left
// alone) from the called clip's coordinates to the stage's, or back. They
// are read and written where they are, even when their flags hide them
// from the movie's version, and keep their flags.
void MovePoint(const sNativeCall& call, bool toStage)
{
    cMovieClip* clip = ThisClip(call);
    cValue point = call.Argument(0);
    if (clip == nullptr || !point.Is(eValueKind::Object))
        return;
    cObject& object = *point.AsObject();
    cObject::sProperty* x = object.FindProperty("x", call.Version);
    cObject::sProperty* y = object.FindProperty("y", call.Version);
    auto number = [](const cObject::sProperty* property) {
        return property != nullptr && property->Accessors == nullptr && property->Value.Is(eValueKind::Number);
    };
    if (!number(x) || !number(y))
        return;
    sTwipsMatrix matrix = MeasuredClipToStage(*clip);
    if (!toStage && !matrix.Inverted(matrix))
        return;
    int32_t px = PixelsToTwips(x->Value.AsNumber()), py = PixelsToTwips(y->Value.AsNumber());
    matrix.Apply(px, py);
    x->Value = cValue::Number(px / TwipsPerPixel);
    y->Value = cValue::Number(py / TwipsPerPixel);
}

// The bounds of clip on the stage.
sTwipsBounds StageBounds(const cMovieClip& clip)
{
    return ClipBounds(clip, MeasuredClipToStage(clip), true);
}

// hitTest(x, y, shapeFlag) with a stage point, hitTest(target) with a clip.
cValue HitTest(sNativeCall& call)
{
    cMovieClip* clip = ThisClip(call);
    if (clip == nullptr || call.Arguments.empty())
        return cValue::Boolean(false);
    if (call.Arguments.size() == 1) {
        cMovieClip* other = SpaceClip(call, *clip);
        if (other == nullptr)
            return cValue::Boolean(false);
        return cValue::Boolean(StageBounds(*clip).Meets(StageBounds(*other)));
    }
    double x = call.Number(0) * TwipsPerPixel;
    double y = call.Number(1) * TwipsPerPixel;
    if (!ToBoolean(call.Argument(2), call.Version))
        return cValue::Boolean(StageBounds(*clip).Contains(x, y));
    size_t edges = 0;
    bool hit = ClipContainsPoint(*clip, x, y, edges);
    call.Work += edges / HitEdgesPerAction;
    return cValue::Boolean(hit);
}

}  // namespace

tMembers ClipGeometryMethods()
{
    constexpr uint16_t ClipMethod = Member::HiddenPermanent;
    return {
        Member::Method("localToGlobal", ClipMethod, [](sNativeCall& call) {
            MovePoint(call, true);
            return cValue();
        }),
        Member::Method("globalToLocal", ClipMethod, [](sNativeCall& call) {
            MovePoint(call, false);
            return cValue();
        }),
        Member::Method("hitTest", ClipMethod, HitTest),
        Member::Method("getBounds", ClipMethod, [](sNativeCall& call) {
            return Measure(call, true);
        }),
        Member::Method("getRect", ClipMethod | Member::From8, [](sNativeCall& call) {
            return Measure(call, false);
        }),
    };
}
