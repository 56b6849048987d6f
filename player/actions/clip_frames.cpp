#include "player/actions/clip_frames.h"

#include <algorithm>
#include <cmath>

#include "player/actions/conversions.h"
#include "player/timeline/movie_clip.h"

int FrameNamed(const cMovieClip& clip, const cValue& frame, int version)
{
    // A text that reads as a number is a frame number, even where a label
    // is spelt the same; other texts are labels.
    if (frame.Is(eValueKind::String) && std::isnan(ToNumber(frame, version)))
        return clip.TimelineOf().FrameOfLabel(frame.AsString());
    double number = ToInteger(frame, version);
    if (!(number >= 1))
        return -1;
    return static_cast<int>(std::min(number, static_cast<double>(clip.FrameCount()) + 1)) - 1;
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
