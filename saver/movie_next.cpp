#include "saver/movie_next.h"

void cMovieNextRule::Start(uint8_t next, uint32_t seconds, double startMs)
{
    Next = next;
    Seconds = seconds;
    StartMs = startMs;
    LastFrameReached = false;
    LastFrameMs = 0;
}

uint32_t cMovieNextRule::TimerMs() const
{
    if (Next != mnSeconds)
        return 0;
    uint64_t ms = uint64_t{Seconds} * 1000;
    return ms < LongestTimerMs ? static_cast<uint32_t>(ms) : LongestTimerMs;
}

bool cMovieNextRule::AfterTimer(bool interactive) const
{
    return Next == mnSeconds && !interactive;
}

bool cMovieNextRule::AfterFrame(const sPlayedFrame& frame, bool interactive)
{
    if (Next != mnAfterLastFrame || interactive)
        return false;
    if (!LastFrameReached) {
        LastFrameReached = frame.Frame >= frame.FrameCount - 1;
        LastFrameMs = frame.NowMs;
        return false;
    }
    return frame.NowMs - LastFrameMs >= frame.FrameMs / 2 && frame.NowMs - StartMs >= LeastPlayMs;
}
