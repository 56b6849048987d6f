#pragma once
// Dragging clips with the mouse (startDrag, stopDrag): the dragged clip
// follows the mouse as it moves, and learns its drop target, the clip
// whose shapes are under the mouse (the dragged clip and what is in it
// left out).
#include <optional>

class cMovieClip;
struct sPlayerContext;

struct sDragLimits {
    double Left, Top, Right, Bottom;  // twips in the parent's coordinates
};

// Starts dragging clip in place of the clip dragged before. Locked to its
// centre, the clip's origin goes to the mouse at once.
void StartDrag(cMovieClip& clip, bool lockCenter, const std::optional<sDragLimits>& limits);
void StopDrag(sPlayerContext& context);
// Moves the dragged clip to the mouse (the context's MouseX and MouseY).
void FollowMouse(sPlayerContext& context);
