#pragma once
// When a playing movie gives way to the next one besides its command
// "quit", which moves on under every rule: the rule its record gives
// (eMovieNext) moves on after a number of seconds, or once the movie's main
// timeline has shown its last frame. No rule takes a movie away from a
// viewer who plays it interactively.
#include <cstdint>

#include "pak/media_records.h"

// The least time a movie that moves on after its last frame plays, so
// that a movie of one frame (or a few) is seen for a moment and is not
// replaced at every frame.
constexpr double LeastPlayMs = 1000;

// The longest wait of a window-message timer (USER_TIMER_MAXIMUM).
constexpr uint32_t LongestTimerMs = 0x7FFFFFFF;

// A frame the movie has just played. Times are milliseconds of one
// monotonic clock.
struct sPlayedFrame {
    int Frame = 0;       // of the main timeline, from 0
    int FrameCount = 0;  // of the main timeline
    double FrameMs = 0;  // one frame's length
    double NowMs = 0;
};

class cMovieNextRule {
public:
    // The rule of a movie that starts, or starts again from its first
    // frame, at startMs.
    void Start(uint8_t next, uint32_t seconds, double startMs);

    // How long the window's timer waits before the seconds rule moves the
    // movie on, at most LongestTimerMs; 0 when no timer is needed.
    uint32_t TimerMs() const;

    // The timer has run out: whether the movie moves on now.
    bool AfterTimer(bool interactive) const;

    // After each frame the movie plays: whether it moves on now. Once the
    // main timeline has reached its last frame, the movie moves on at the
    // first frame that comes at least half a frame's length later (so the
    // last frame has been on the screen, not only played while catching
    // up), and no sooner than LeastPlayMs after its start. Frames played
    // while interactive do not count.
    bool AfterFrame(const sPlayedFrame& frame, bool interactive);

private:
    uint8_t Next = mnQuit;
    uint32_t Seconds = 0;
    double StartMs = 0;
    bool LastFrameReached = false;
    double LastFrameMs = 0;
};
