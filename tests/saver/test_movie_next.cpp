#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saver/movie_next.h"

namespace {

// Frames of 100 ms: 10 frames per second.
constexpr double Frame = 100;

// The movie plays frames from a start at 0 ms; the index of the frame
// after which it moves on, or -1 when it plays them all.
int MovesOnAfter(uint8_t next, const std::vector<sPlayedFrame>& frames, bool interactive)
{
    cMovieNextRule rule;
    rule.Start(next, 5, 0);
    for (size_t i = 0; i < frames.size(); ++i) {
        if (rule.AfterFrame(frames[i], interactive))
            return static_cast<int>(i);
    }
    return -1;
}

// count frames from the start, the timeline of frameCount frames looping.
std::vector<sPlayedFrame> Frames(int count, int frameCount)
{
    std::vector<sPlayedFrame> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back({i % frameCount, frameCount, Frame, i * Frame});
    return frames;
}

}  // namespace

TEST(MovieNextRule, AfterTheLastFrameTheMovieMovesOnOnceThatFrameWasShown)
{
    // The frame after the last played at the same moment, catching up: the
    // last frame was not on the screen before it.
    std::vector<sPlayedFrame> caughtUp = Frames(20, 20);
    caughtUp.push_back({0, 20, Frame, caughtUp.back().NowMs});
    caughtUp.push_back({1, 20, Frame, caughtUp.back().NowMs + Frame});
    const struct {
        const char* Name;
        uint8_t Next;
        std::vector<sPlayedFrame> Frames;
        bool Interactive;
        int MovesOnAfter;
    } cases[] = {
        {"the frame after the last of twenty", mnAfterLastFrame, Frames(30, 20), false, 20},
        {"one frame: after a second", mnAfterLastFrame, Frames(30, 1), false, 10},
        {"three frames: after a second", mnAfterLastFrame, Frames(30, 3), false, 10},
        {"a frame played at once after the last", mnAfterLastFrame, caughtUp, false, 21},
        {"a timeline stopped before its last frame", mnAfterLastFrame,
         std::vector<sPlayedFrame>(40, {3, 20, Frame, 0}), false, -1},
        {"while interactive", mnAfterLastFrame, Frames(60, 20), true, -1},
        {"quit only", mnQuit, Frames(60, 20), false, -1},
        {"after seconds", mnSeconds, Frames(120, 1), false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovesOnAfter(c.Next, c.Frames, c.Interactive), c.MovesOnAfter) << c.Name;
}

TEST(MovieNextRule, StartingAgainForgetsTheLastFrame)
{
    cMovieNextRule rule;
    rule.Start(mnAfterLastFrame, 0, 0);
    EXPECT_FALSE(rule.AfterFrame({1, 2, Frame, 2000}, false));
    rule.Start(mnAfterLastFrame, 0, 2050);
    EXPECT_FALSE(rule.AfterFrame({0, 2, Frame, 2100}, false));
    EXPECT_FALSE(rule.AfterFrame({1, 2, Frame, 2200}, false));
    EXPECT_FALSE(rule.AfterFrame({0, 2, Frame, 2300}, false)) << "less than a second since the new start";
    EXPECT_TRUE(rule.AfterFrame({1, 2, Frame, 3100}, false));
}

TEST(MovieNextRule, OnlyTheSecondsRuleHasATimerAndItWaitsForNoInteractiveViewer)
{
    const struct {
        uint8_t Next;
        uint32_t Seconds;
        uint32_t TimerMs;
        bool MovesOn, MovesOnWhileInteractive;
    } cases[] = {
        {mnSeconds, 2, 2000, true, false},
        {mnSeconds, 4000000, LongestTimerMs, true, false},
        {mnQuit, 2, 0, false, false},
        {mnAfterLastFrame, 2, 0, false, false},
    };
    for (const auto& c : cases) {
        cMovieNextRule rule;
        rule.Start(c.Next, c.Seconds, 0);
        std::string name = std::to_string(c.Next) + " " + std::to_string(c.Seconds);
        EXPECT_EQ(rule.TimerMs(), c.TimerMs) << name;
        EXPECT_EQ(rule.AfterTimer(false), c.MovesOn) << name;
        EXPECT_EQ(rule.AfterTimer(true), c.MovesOnWhileInteractive) << name;
    }
}
