// Handler functions of clips and intervals: the order in which clip events,
// handler functions and frame scripts run on a tick, and intervals timed by
// the player's clock within their limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "movie_writer/swf_writer.h"
#include "player/movie_player.h"

namespace {

using tLines = std::vector<std::string>;

std::string Say(const std::string& text)
{
    return Trace(PushString(text));
}

// A function expression (DefineFunction without a name) that says text.
std::string Saying(const std::string& text)
{
    return Function("", {}, Say(text));
}

// A player at 10 frames a second whose clock the test moves.
class ClipEvents : public ::testing::Test {
protected:
    ClipEvents() : Player(Hooks()) {}

    sScriptHooks Hooks()
    {
        sScriptHooks hooks;
        hooks.Trace = [this](const std::string& line) { Lines.push_back(line); };
        hooks.Time = [this] { return Clock; };
        hooks.Random = [](uint32_t) { return 0u; };
        return hooks;
    }

    void Load(const std::string& tags, uint16_t frames)
    {
        sTestMovie movie;
        movie.Version = 7;
        movie.FrameRate = 10 << 8;
        movie.FrameCount = frames;
        movie.Tags = tags + Tag(0, "");
        std::string file = MovieFile(movie);
        std::string error;
        ASSERT_TRUE(Player.Load(reinterpret_cast<const uint8_t*>(file.data()), file.size(), error)) << error;
    }

    // Plays ticks, the clock moving by one frame (100 ms) before each but the first.
    tLines Play(int ticks)
    {
        Lines.clear();
        for (int tick = 0; tick < ticks; ++tick) {
            if (Started)
                Clock += 100;
            Started = true;
            Player.Tick();
        }
        return Lines;
    }

    size_t Count(const tLines& lines, const std::string& text)
    {
        size_t count = 0;
        for (const std::string& line : lines)
            count += line == text;
        return count;
    }

    double Clock = 0;
    bool Started = false;
    tLines Lines;
    cMoviePlayer Player;
};

}  // namespace

TEST_F(ClipEvents, HandlersFollowClipEventsAndNewerClipsActFirst)
{
    // Sprite 7 gives itself onEnterFrame and onLoad in its first frame and
    // says which frame it enters; the main timeline shows it as "outer"
    // and, inside sprite 8, as "inner".
    std::string own = SetMember(GetVar("this"), "onEnterFrame",
                                Function("", {}, Trace(PushString("handler ") + GetVar("_name") + Op(0x47)))) +
                      SetMember(GetVar("this"), "onLoad",
                                Function("", {}, Trace(PushString("onLoad ") + GetVar("_name") + Op(0x47))));
    std::vector<sTestClipEvent> events = {
        {0x01, Trace(PushString("load event ") + GetVar("_name") + Op(0x47))},
        {0x02, Trace(PushString("enter event ") + GetVar("_name") + Op(0x47))},
    };
    std::string sprite7 = DefineSprite(7, 2, DoAction(own + Trace(PushString("frame 1 ") + GetVar("_name") +
                                                                  Op(0x47))) +
                                                 ShowFrame() +
                                                 DoAction(Trace(PushString("frame 2 ") + GetVar("_name") +
                                                                Op(0x47)) +
                                                          Op(0x07)) +
                                                 ShowFrame());
    std::string sprite8 = DefineSprite(8, 1, PlaceObject2WithEvents(1, 7, "inner", events, 6) + ShowFrame());
    Load(sprite7 + sprite8 + PlaceObject2WithEvents(1, 7, "outer", events, 6) +
             PlaceObject2({2, 8, false, false, 0, 0, "holder"}) + DoAction(Say("root 1")) + ShowFrame() +
             DoAction(Say("root 2") + Op(0x07)) + ShowFrame(),
         2);
    // On the first frame a placed clip runs its first frame, then hears load
    // (its actions, then the onLoad its first frame gave it).
    EXPECT_EQ(Play(1), (tLines{"frame 1 outer", "load event outer", "onLoad outer", "frame 1 inner",
                               "load event inner", "onLoad inner", "root 1"}));
    // Then the newest clip first: enterFrame actions, onEnterFrame, its
    // next frame; the main timeline, the oldest, last.
    EXPECT_EQ(Play(1), (tLines{"enter event inner", "handler inner", "frame 2 inner", "enter event outer",
                               "handler outer", "frame 2 outer", "root 2"}));
    // Stopped clips still hear enterFrame.
    EXPECT_EQ(Play(1), (tLines{"enter event inner", "handler inner", "enter event outer", "handler outer"}));
}

TEST_F(ClipEvents, OnUnloadRunsAfterTheUnloadActionsOfARemovedClip)
{
    std::vector<sTestClipEvent> events = {{0x04, Say("unload event")}};
    Load(DefineSprite(7, 1, ShowFrame()) + PlaceObject2WithEvents(1, 7, "box", events, 6) +
             DoAction(SetMember(GetVar("box"), "onUnload", Saying("onUnload"))) + ShowFrame() +
             RemoveObject2(1) + DoAction(Say("root 2") + Op(0x07)) + ShowFrame(),
         2);
    EXPECT_EQ(Play(2), (tLines{"unload event", "onUnload", "root 2"}));
}

TEST_F(ClipEvents, IntervalsFollowTheClockAndStopAtTheirLimitPerFrame)
{
    // A period of one frame runs once a frame; a period of a tenth of a
    // frame runs MaxIntervalRunsPerFrame times, not ten times more.
    Load(DoAction(Discard(CallFunction("setInterval", {Saying("frame"), PushInt(100)})) +
                  Discard(CallFunction("setInterval", {Saying("fast"), PushInt(10)})) + Op(0x07)) +
             ShowFrame(),
         1);
    tLines first = Play(1);
    EXPECT_TRUE(first.empty());  // nothing is due at the start
    tLines lines = Play(3);
    EXPECT_EQ(Count(lines, "frame"), 3u);
    EXPECT_EQ(Count(lines, "fast"), 3u * MaxIntervalRunsPerFrame);
    // A clock that jumps far ahead does not bring back the missed runs.
    Clock += 100000;
    lines = Play(1);
    EXPECT_EQ(Count(lines, "frame"), static_cast<size_t>(MaxIntervalRunsPerFrame));
    EXPECT_EQ(Count(lines, "fast"), static_cast<size_t>(MaxIntervalRunsPerFrame));
}

TEST_F(ClipEvents, IntervalsPassArgumentsCallMethodsAndClearThemselves)
{
    // "counter" counts its own runs and clears its interval on the third;
    // a method of an object gets its arguments; a timeout runs once.
    std::string clear = Discard(CallFunction("clearInterval", {GetVar("id")}));
    std::string counter = Function(
        "", {},
        SetVar("runs", GetVar("runs") + Op(0x50)) + Trace(PushString("count ") + GetVar("runs") + Op(0x47)) +
            GetVar("runs") + PushInt(3) + Op(0x49) + Op(0x12) + Branch(0x9D, static_cast<int16_t>(clear.size())) +
            clear);
    std::string method = Function("", {"a", "b"}, Trace(GetVar("a") + GetVar("b") + Op(0x47)));
    Load(DoAction(SetVar("runs", PushInt(0)) + SetVar("id", CallFunction("setInterval", {counter, PushInt(100)})) +
                  SetVar("target", NewObject("Object", {})) + SetMember(GetVar("target"), "join", method) +
                  Discard(CallFunction("setInterval",
                                       {GetVar("target"), PushString("join"), PushInt(200), PushString("x"),
                                        PushString("y")})) +
                  Discard(CallFunction("setTimeout", {Saying("once"), PushInt(100)})) + Op(0x07)) +
             ShowFrame(),
         1);
    Play(1);
    EXPECT_EQ(Play(4), (tLines{"count 1", "once", "count 2", "xy", "count 3", "xy"}));
}

TEST_F(ClipEvents, IntervalsDueInOneFrameRunInTheOrderTheyFallDue)
{
    // All fall due in the same frame: "late" was made first but is due last,
    // and the timeout that clears "cleared" runs before it.
    std::string clear = Function("", {}, Say("clearing") + Discard(CallFunction("clearTimeout", {GetVar("b")})));
    Load(DoAction(Discard(CallFunction("setTimeout", {Saying("late"), PushInt(90)})) +
                  Discard(CallFunction("setTimeout", {Saying("early"), PushInt(10)})) +
                  SetVar("b", CallFunction("setTimeout", {Saying("cleared"), PushInt(80)})) +
                  Discard(CallFunction("setTimeout", {clear, PushInt(50)})) + Op(0x07)) +
             ShowFrame(),
         1);
    Play(1);
    EXPECT_EQ(Play(1), (tLines{"early", "clearing", "late"}));
}

TEST_F(ClipEvents, IntervalsStopAtTheirNumberAndIdsAreNotReused)
{
    // A loop asks for more intervals than may live; the ids of the last two
    // requests tell whether they were made.
    std::string make = SetVar("last", CallFunction("setInterval", {Saying("tick"), PushInt(100000)}));
    std::string loop = make + SetVar("n", GetVar("n") + Op(0x50)) + GetVar("n") +
                       PushInt(static_cast<int32_t>(MaxIntervals)) + Op(0x48);
    loop += Branch(0x9D, static_cast<int16_t>(-static_cast<int>(loop.size()) - 5));
    Load(DoAction(SetVar("n", PushInt(0)) + loop + Trace(GetVar("last")) +
                  Trace(CallFunction("setInterval", {Saying("extra"), PushInt(1)})) +
                  Discard(CallFunction("clearInterval", {PushInt(1)})) +
                  Trace(CallFunction("setInterval", {Saying("again"), PushInt(100000)})) + Op(0x07)) +
             ShowFrame(),
         1);
    EXPECT_EQ(Play(1), (tLines{std::to_string(MaxIntervals), "undefined", std::to_string(MaxIntervals + 1)}));
}
