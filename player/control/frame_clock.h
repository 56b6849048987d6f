#pragma once
// When a movie's frames are due. The due time of the next frame is kept on
// a monotonic clock, so that a late timer message makes the movie catch up
// instead of slowing it down.

// Frame rates outside these bounds play at the nearest bound.
constexpr double MinFrameRate = 1;
constexpr double MaxFrameRate = 120;
// Frames played at once to catch up. A movie further behind plays this many
// and keeps its rate from then on.
constexpr int MaxCatchUpFrames = 4;

double BoundedFrameRate(double framesPerSecond);

class cFrameClock {
public:
    // Times are milliseconds of one monotonic clock. The first frame is due at now.
    void Start(double now, double framesPerSecond);

    // The number of frames due at now, at most MaxCatchUpFrames; the next
    // due time moves past them.
    int FramesDue(double now);

    // Milliseconds from now until the next frame is due; 0 when it is due.
    double UntilDue(double now) const;

    double Interval() const { return IntervalMs; }

private:
    double IntervalMs = 1000 / MinFrameRate;
    double NextDue = 0;
};
