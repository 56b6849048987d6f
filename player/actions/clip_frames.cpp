/*
 * Turns a script's frame value into a 0-based frame index, trying a label before a number, and
 * splits a clip path off at the last colon.
 */
#include "player/actions/clip_frames.h"

#include "player/actions/conversions.h"
#include "player/timeline/movie_clip.h"

int FrameNamed(const cMovieClip& clip, const cValue& frame, int version)
{
    if (frame.Is(eValueKind::String)) {
        int label = clip.TimelineOf().FrameOfLabel(frame.AsString());
        if (label >= 0)
            return label;
    }
    double number = ToInteger(frame, version);
    // NaN fails the comparisons, so the negated test turns it away before the cast.
    if (!(number >= 1 && number <= clip.FrameCount()))
        return -1;
    return static_cast<int>(number) - 1;
}

bool SplitFramePath(cValue& frame, std::string& path)
{
    size_t colon = frame.Is(eValueKind::String) ? frame.AsString().rfind(':') : std::string::npos;
    if (colon == std::string::npos)
        return false;
    path = frame.AsString().substr(0, colon);
    frame = cValue::String(frame.AsString().substr(colon + 1));
    return true;
}
