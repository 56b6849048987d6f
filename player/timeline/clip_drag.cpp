#include "player/timeline/clip_drag.h"

#include <algorithm>
#include <cmath>

#include "player/actions/clip_geometry.h"
#include "player/actions/clip_paths.h"
#include "player/actions/integer_conversions.h"
#include "player/timeline/movie_clip.h"

namespace {

// The mouse in the coordinates of clip's parent.
bool MouseInParent(const cMovieClip& clip, double& x, double& y)
{
    const sPlayerContext& context = clip.Shared();
    sAffine toParent;
    if (clip.Parent == nullptr || !Inverted(ClipToStage(*clip.Parent), toParent))
        return false;
    x = context.MouseX;
    y = context.MouseY;
    Transform(toParent, x, y);
    return true;
}

// The clip whose shapes lie under the stage point, the topmost first,
// leaving out skipped and what is in it.
const cMovieClip* ClipUnder(const cMovieClip& clip, const cMovieClip& skipped, double x, double y, int nesting)
{
    if (nesting > MaxClipNesting)
        return nullptr;
    size_t edges = 0;
    sAffine toStage = ClipToStage(clip);
    for (auto entry = clip.DisplayList.rbegin(); entry != clip.DisplayList.rend(); ++entry) {
        const sDisplayObject& object = entry->second;
        if (!object.Visible || object.ClipDepth != 0)
            continue;
        if (object.Clip != nullptr) {
            if (object.Clip.get() == &skipped)
                continue;
            if (const cMovieClip* inner = ClipUnder(*object.Clip, skipped, x, y, nesting + 1))
                return inner;
        } else if (object.Character != nullptr &&
                   CharacterContainsPoint(*object.Character, object.Ratio, sAffine::From(object.Matrix).Then(toStage),
                                          x, y, edges)) {
            return &clip;
        }
    }
    return nullptr;
}

}  // namespace

void StartDrag(cMovieClip& clip, bool lockCenter, const std::optional<sDragLimits>& limits)
{
    sPlayerContext& context = clip.Shared();
    sDisplayObject* placement = clip.Placement();
    double x = 0, y = 0;
    if (placement == nullptr || !MouseInParent(clip, x, y))
        return;
    sClipDrag& drag = context.Drag;
    drag = sClipDrag();
    drag.Clip = &clip;
    drag.Alive = clip.StageLife();
    if (limits) {
        drag.Constrained = true;
        drag.Left = std::min(limits->Left, limits->Right);
        drag.Right = std::max(limits->Left, limits->Right);
        drag.Top = std::min(limits->Top, limits->Bottom);
        drag.Bottom = std::max(limits->Top, limits->Bottom);
    }
    if (!lockCenter) {
        drag.OffsetX = placement->Matrix.TranslateX - x;
        drag.OffsetY = placement->Matrix.TranslateY - y;
    }
    FollowMouse(context);
}

void StopDrag(sPlayerContext& context)
{
    context.Drag = sClipDrag();
}

void FollowMouse(sPlayerContext& context)
{
    sClipDrag& drag = context.Drag;
    if (drag.Clip == nullptr || drag.Alive.expired())
        return;
    cMovieClip& clip = *drag.Clip;
    sDisplayObject* placement = clip.Placement();
    double x = 0, y = 0;
    if (placement == nullptr || !MouseInParent(clip, x, y))
        return;
    x += drag.OffsetX;
    y += drag.OffsetY;
    if (drag.Constrained) {
        x = std::clamp(x, drag.Left, drag.Right);
        y = std::clamp(y, drag.Top, drag.Bottom);
    }
    constexpr int32_t Limit = 1 << 30;
    placement->Matrix.TranslateX = ClampToInteger<int32_t>(std::round(x), -Limit, Limit);
    placement->Matrix.TranslateY = ClampToInteger<int32_t>(std::round(y), -Limit, Limit);
    placement->TransformedByScript = true;
    cMovieClip& root = RootOf(clip);
    const cMovieClip* under = ClipUnder(root, clip, context.MouseX, context.MouseY, 0);
    clip.DropTarget = under != nullptr ? TargetPath(*under) : std::string();
}
