#include "player/control/frame_clock.h"

double BoundedFrameRate(double framesPerSecond)
{
    if (!(framesPerSecond >= MinFrameRate))  // also a rate that is not a number
        return MinFrameRate;
    return framesPerSecond > MaxFrameRate ? MaxFrameRate : framesPerSecond;
}

void cFrameClock::Start(double now, double framesPerSecond)
{
    IntervalMs = 1000 / BoundedFrameRate(framesPerSecond);
    NextDue = now;
}

int cFrameClock::FramesDue(double now)
{
    if (now < NextDue)
        return 0;
    double behind = (now - NextDue) / IntervalMs;
    if (behind >= MaxCatchUpFrames) {
        // Too far behind (a busy system, a debugger): play what may be
        // played at once and go on from now.
        NextDue = now + IntervalMs;
        return MaxCatchUpFrames;
    }
    int due = static_cast<int>(behind) + 1;
    NextDue += due * IntervalMs;
    return due;
}

double cFrameClock::UntilDue(double now) const
{
    return now < NextDue ? NextDue - now : 0;
}
