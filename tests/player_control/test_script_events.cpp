#include <gtest/gtest.h>

#include <string>

#include "player/control/script_events.h"

TEST(ScriptEvents, AreTakenInOrderOnce)
{
    cScriptEventQueue queue;
    queue.Add(eScriptEvent::Trace, "one");
    queue.Add(eScriptEvent::Command, "quit", "now");
    queue.Add(eScriptEvent::Trace, "two");
    auto events = queue.Take();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Kind, eScriptEvent::Trace);
    EXPECT_EQ(events[0].Text, "one");
    EXPECT_EQ(events[1].Kind, eScriptEvent::Command);
    EXPECT_EQ(events[1].Text, "quit");
    EXPECT_EQ(events[1].Arguments, "now");
    EXPECT_EQ(events[2].Text, "two");
    EXPECT_TRUE(queue.Take().empty());
}

TEST(ScriptEvents, TooManyOrTooLargeAreDroppedWithOneNote)
{
    const struct {
        size_t Count;
        size_t Length;
        size_t Kept;  // events before the note
    } cases[] = {
        {MaxScriptEvents + 50, 1, MaxScriptEvents},
        {10, MaxScriptEventBytes / 4, 4},
        {2, MaxScriptEventBytes + 1, 0},
    };
    for (const auto& c : cases) {
        cScriptEventQueue queue;
        for (size_t i = 0; i < c.Count; ++i)
            queue.Add(eScriptEvent::Trace, std::string(c.Length, 'x'));
        auto events = queue.Take();
        ASSERT_EQ(events.size(), c.Kept + 1) << c.Count << " of " << c.Length;
        EXPECT_NE(events.back().Text.find("dropped"), std::string::npos);
        // The next frame starts with room again.
        queue.Add(eScriptEvent::Trace, "next");
        EXPECT_EQ(queue.Take().size(), 1u);
    }
}

TEST(ScriptEvents, ClearForgetsEverything)
{
    cScriptEventQueue queue;
    queue.Add(eScriptEvent::Command, "quit");
    queue.Clear();
    EXPECT_TRUE(queue.Take().empty());
}
