#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "player/control/frame_clock.h"

TEST(FrameClock, FrameRatesAreBounded)
{
    const struct {
        double Given, Played;
    } cases[] = {
        {12, 12},
        {0.5, MinFrameRate},
        {0, MinFrameRate},
        {-3, MinFrameRate},
        {std::numeric_limits<double>::quiet_NaN(), MinFrameRate},
        {255.99, MaxFrameRate},
        {std::numeric_limits<double>::infinity(), MaxFrameRate},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoundedFrameRate(c.Given), c.Played) << c.Given;
}

TEST(FrameClock, FramesComeAtTheRateFromTheStart)
{
    cFrameClock clock;
    clock.Start(1000, 10);
    EXPECT_EQ(clock.Interval(), 100);
    EXPECT_EQ(clock.FramesDue(1000), 1);  // the first frame at once
    EXPECT_EQ(clock.FramesDue(1000), 0);
    EXPECT_EQ(clock.UntilDue(1040), 60);
    EXPECT_EQ(clock.FramesDue(1099), 0);
    EXPECT_EQ(clock.FramesDue(1100), 1);
    EXPECT_EQ(clock.UntilDue(1100), 100);
}

TEST(FrameClock, LateTimersDoNotSlowTheMovieDown)
{
    // A timer that comes 30 ms late every time: the frames keep to the
    // movie's time, and over a second exactly the second's frames are due.
    cFrameClock clock;
    clock.Start(0, 20);
    int frames = 0;
    for (double now = 0; now < 1000; now += 80)
        frames += clock.FramesDue(now);
    EXPECT_EQ(frames, 20);  // due at 0, 50, ..., 950: all of them by 960
}

TEST(FrameClock, AMovieFarBehindCatchesUpALittleThenKeepsItsRateFromNow)
{
    cFrameClock clock;
    clock.Start(0, 10);
    EXPECT_EQ(clock.FramesDue(0), 1);
    EXPECT_EQ(clock.FramesDue(250), 2);  // frames of 100 and 200
    EXPECT_EQ(clock.FramesDue(10000), MaxCatchUpFrames);
    EXPECT_EQ(clock.FramesDue(10050), 0);
    EXPECT_EQ(clock.UntilDue(10050), 50);
    EXPECT_EQ(clock.FramesDue(10100), 1);
}

TEST(FrameClock, ARestartStartsFromTheNewTime)
{
    cFrameClock clock;
    clock.Start(0, 10);
    clock.FramesDue(0);
    clock.Start(5000, 50);
    EXPECT_EQ(clock.Interval(), 20);
    EXPECT_EQ(clock.FramesDue(5000), 1);
    EXPECT_EQ(clock.FramesDue(5010), 0);
}
