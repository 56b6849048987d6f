// Values that hold a clip after the clip is gone: they reach the clip that
// stands at its place (the same names from the main timeline down), and
// nothing when none does.
#include <gtest/gtest.h>

#include <string>

#include "movie_writer/action_writer.h"
#include "tests/player/traced_movie.h"

namespace {

std::string MakeClip(const std::string& parent, const std::string& name, int depth)
{
    return CallMethod(GetVar(parent), "createEmptyMovieClip", {PushString(name), PushInt(depth)});
}

std::string Remove(const std::string& path)
{
    return Discard(CallMethod(GetVar(path), "removeMovieClip", {}));
}

// "held" holds a, which holds "answer"; "inner" holds a's child b; then a goes.
std::string HoldAndRemove()
{
    return SetVar("held", MakeClip("this", "a", 0)) + SetMember(GetVar("held"), "answer", PushInt(42)) +
           SetVar("inner", MakeClip("a", "b", 0)) + Remove("a");
}

struct sGoneCase {
    uint8_t Version;
    std::string Script;
    std::string Expected;
};

class GoneClips : public TracedMovie, public ::testing::WithParamInterface<sGoneCase> {};

TEST_P(GoneClips, ReachTheClipAtTheirPlace)
{
    const sGoneCase& test = GetParam();
    EXPECT_EQ(RunScript("", HoldAndRemove() + test.Script, test.Version), tLines{test.Expected});
}

const std::string NewA = Discard(MakeClip("this", "a", 0));

INSTANTIATE_TEST_SUITE_P(
    Cases, GoneClips,
    ::testing::Values(
        // Nothing at the place: empty text, no members, still a clip to typeof.
        sGoneCase{7, Trace(GetVar("held")), ""}, sGoneCase{7, Trace(GetMember(GetVar("held"), "answer")), "undefined"},
        sGoneCase{7, Trace(GetVar("held") + Op(0x44)), "movieclip"},
        // Values that reach nothing equal each other, and nothing else.
        sGoneCase{7, Trace(GetVar("held") + GetVar("inner") + Op(0x49)), "true"},
        sGoneCase{6, Trace(GetVar("held") + GetVar("inner") + Op(0x66)), "true"},
        sGoneCase{7, Trace(GetVar("held") + PushUndefined() + Op(0x49)), "false"},
        sGoneCase{7, Trace(GetVar("held") + GetVar("this") + Op(0x49)), "false"},
        // A new clip of the name at the place is reached, with its own members.
        sGoneCase{7, NewA + Trace(GetVar("held")), "_level0.a"},
        sGoneCase{7, NewA + Trace(GetVar("held") + GetVar("a") + Op(0x66)), "true"},
        sGoneCase{7, NewA + Trace(GetMember(GetVar("held"), "answer")), "undefined"},
        sGoneCase{7, NewA + SetMember(GetVar("held"), "mark", PushInt(5)) + Trace(GetVar("a.mark")), "5"},
        sGoneCase{6, NewA + Trace(CallMethod(GetVar("held"), "getDepth", {})), "0"},
        // A child is reached once its parent and it are back.
        sGoneCase{7, NewA + Trace(GetVar("inner")), ""},
        sGoneCase{7, NewA + Discard(MakeClip("a", "b", 3)) + Trace(GetVar("inner")), "_level0.a.b"},
        // The place is the name the clip was made with, not a later one.
        sGoneCase{7,
                  SetVar("kept", MakeClip("this", "c", 3)) + SetMember(GetVar("kept"), "_name", PushString("d")) +
                      Remove("d") + Discard(MakeClip("this", "d", 4)) + Trace(GetVar("kept")),
                  ""},
        // A clip that is still there keeps its members and text.
        sGoneCase{7, SetVar("e", MakeClip("this", "e", 5)) + SetMember(GetVar("e"), "n", PushInt(1)) +
                      Trace(GetMember(GetVar("e"), "n")),
                  "1"}));

}  // namespace
