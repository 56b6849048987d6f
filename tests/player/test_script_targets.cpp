// Targets: the clips that tellTarget, getProperty and setProperty name by
// a path. A target path walks the display list from its start (children,
// then the members of the clips on the way), never the scope chain or the
// globals; a tellTarget that finds no clip on the stage leaves no target.
// And the names scripts set: none is empty.
#include <gtest/gtest.h>

#include <string>

#include "movie_writer/action_writer.h"
#include "movie_writer/button_writer.h"
#include "tests/player/traced_movie.h"

namespace {

constexpr int NameProperty = 13;

std::string Property(const std::string& target)
{
    return PushString(target) + PushInt(NameProperty) + Op(0x22);
}

std::string TellTarget(const std::string& path, const std::string& actions)
{
    return OpWith(0x8B, Text(path)) + actions + OpWith(0x8B, Text(""));
}

std::string With(const std::string& object, const std::string& body)
{
    return object + OpWith(0x94, U16Bytes(static_cast<uint16_t>(body.size()))) + body;
}

// Clips a (holding b) and c; the global g and the variable v hold a.
std::string Clips()
{
    auto make = [](const std::string& parent, const std::string& name, int depth) {
        return Discard(CallMethod(GetVar(parent), "createEmptyMovieClip", {PushString(name), PushInt(depth)}));
    };
    return make("this", "a", 1) + make("a", "b", 1) + make("this", "c", 2) +
           SetMember(GetVar("_global"), "g", GetVar("a")) + SetVar("v", GetVar("a"));
}

struct sTargetCase {
    uint8_t Version;
    std::string Script;
    std::string Expected;
};

class ScriptTargets : public TracedMovie, public ::testing::WithParamInterface<sTargetCase> {};

TEST_P(ScriptTargets, NameClipsThroughTheDisplayList)
{
    const sTargetCase& test = GetParam();
    EXPECT_EQ(RunScript("", Clips() + Trace(test.Script), test.Version), tLines{test.Expected});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptTargets,
    ::testing::Values(
        // Children, in slash, dot and colon paths; variables of the clips on the way.
        sTargetCase{6, Property("a"), "a"}, sTargetCase{6, Property("a/b"), "b"},
        sTargetCase{6, Property("_root.a.b"), "b"}, sTargetCase{6, Property("/a:b"), "b"},
        sTargetCase{6, Property("v/b"), "b"}, sTargetCase{6, Property("a/.."), ""},
        // Globals and with objects start no target; "this" is no clip's name.
        sTargetCase{6, Property("g"), "undefined"}, sTargetCase{7, Property("g"), "undefined"},
        sTargetCase{6, With(GetVar("a"), SetVar("r", Property("b"))) + GetVar("r"), "undefined"},
        sTargetCase{6, Property("this"), "undefined"},
        // From the target, which an empty path names.
        sTargetCase{6, TellTarget("a", Property("")), "a"}, sTargetCase{6, TellTarget("a", Property("b")), "b"},
        sTargetCase{6, TellTarget("a", Property("c")), "undefined"},
        sTargetCase{6, TellTarget("a", Property("_parent.c")), "c"},
        // With no target, from the script's own clip; the empty path names nothing then.
        sTargetCase{6, TellTarget("nothing", Property("a")), "a"},
        sTargetCase{7, TellTarget("nothing", Property("")), "undefined"},
        sTargetCase{6, TellTarget("nothing", Property("")), "undefined"},
        // A clip removed is no target, nor is a path to where it stood.
        sTargetCase{7,
                    Discard(CallMethod(GetVar("c"), "removeMovieClip", {})) + TellTarget("c", Property("")) +
                        Property("c"),
                    "undefined"}));

// A sprite whose script sends the main timeline to frame 2, which takes
// the sprite off the stage: from then on the script finds no target, so
// the main timeline stays there. Frame 3 would trace "three".
TEST_F(TracedMovie, TargetsOfAScriptWhoseClipHasGoneAreNone)
{
    auto gotoFrame = [](uint16_t frame) { return OpWith(0x81, U16Bytes(frame)); };
    std::string script = TellTarget("_root", gotoFrame(1)) + TellTarget("", gotoFrame(2)) +
                         TellTarget("_root", gotoFrame(2)) + Trace(PushString("sprite"));
    for (uint8_t version : {6, 7}) {
        Load(DefineSprite(1, 1, DoAction(script) + ShowFrame()) + PlaceObject2({1, 1, false, false, 0, 0, "s"}) +
                 DoAction(Op(0x07)) + ShowFrame() + RemoveObject2(1) + DoAction(Trace(PushString("two"))) +
                 ShowFrame() + DoAction(Trace(PushString("three"))) + ShowFrame(),
             version);
        EXPECT_EQ(Play(3), (tLines{"sprite", "two"})) << int(version);
    }
}

// Buttons are objects to scripts from version 6 on. Before, a button's
// name finds the clip it is in, and a clip inside a button has the
// button's parent for its own.
TEST_F(TracedMovie, ButtonsAreObjectsFromVersionSix)
{
    constexpr int TargetProperty = 11;
    std::string script = Trace(GetVar("_parent")) + Trace(GetVar("_parent") + Op(0x44)) +
                         Trace(GetMember(GetVar("_root"), "instance1")) +
                         Trace(PushString("_parent") + PushInt(TargetProperty) + Op(0x22)) +
                         Trace(PushString("/instance1") + PushInt(TargetProperty) + Op(0x22));
    struct sCase {
        uint8_t Version;
        tLines Expected;
    };
    const sCase cases[] = {
        {5, {"_level0", "movieclip", "_level0", "/", "/"}},
        {6, {"_level0.instance1", "object", "_level0.instance1", "/instance1", "/instance1"}},
    };
    for (const sCase& test : cases) {
        sTestButtonRecord record;
        record.CharacterId = 7;
        Load(DefineSprite(7, 1, DoAction(script) + ShowFrame()) + DefineButton2(3, {record}, {}) +
                 PlaceObject2({1, 3, false, false, 0, 0, ""}) + ShowFrame(),
             test.Version);
        EXPECT_EQ(Play(1), test.Expected) << int(test.Version);
    }
}

// Inside with(clip), a name is assigned on the clip when it is the clip's
// own variable or one of its properties; a child's name or one the clip
// inherits is assigned further out, here on the main timeline.
TEST_F(TracedMovie, AssignmentsInsideWithAClipReachItsOwnNamesOnly)
{
    struct sCase {
        std::string Name;
        std::string Read;
        std::string Expected;
    };
    const sCase cases[] = {
        {"b", Trace(GetMember(GetVar("a"), "b") + Op(0x44)) + Trace(GetVar("this.b")), "movieclip|set"},
        {"kept", Trace(GetMember(GetVar("a"), "kept")) + Trace(GetVar("this.kept") + Op(0x44)), "set|undefined"},
        {"inherited", Trace(GetMember(GetVar("a"), "inherited")) + Trace(GetVar("this.inherited")), "proto|set"},
        {"_name", Trace(GetMember(GetVar("set"), "_name")) + Trace(GetVar("this._name")), "set|"},
    };
    const std::string setUp = Clips() + SetMember(GetVar("a"), "kept", PushInt(1)) +
                              SetMember(GetMember(GetVar("MovieClip"), "prototype"), "inherited", PushString("proto"));
    for (const sCase& test : cases) {
        tLines lines = RunScript("", setUp + With(GetVar("a"), SetVar(test.Name, PushString("set"))) + test.Read, 7);
        EXPECT_EQ(lines.size() == 2 ? lines[0] + "|" + lines[1] : "", test.Expected) << test.Name;
    }
}

// gotoAndStop's frame: a number, or a text that reads as one, is a frame
// number even where a label is spelt the same, and past the last frame it
// is the last; other texts are labels; numbers below 1 go nowhere.
TEST_F(TracedMovie, FramesAreNumbersBeforeLabels)
{
    struct sCase {
        std::string Frame;
        std::string Expected;
    };
    const sCase cases[] = {
        {PushString("4"), "4"}, {PushString("x1"), "3"},  {PushInt(200), "5"},    {PushString("200"), "5"},
        {PushString("-2"), "1"}, {PushInt(0), "1"},       {PushString("no"), "1"},
    };
    for (const sCase& test : cases) {
        std::string script = test.Frame + OpWith(0x9F, std::string(1, '\0')) +
                             Trace(PushString("") + PushInt(4) + Op(0x22));
        Load(DoAction(script) + ShowFrame() + FrameLabel("4") + ShowFrame() + FrameLabel("x1") + ShowFrame() +
                 FrameLabel("-2") + ShowFrame() + ShowFrame(),
             7);
        EXPECT_EQ(Play(1), tLines{test.Expected}) << testing::PrintToString(test.Frame);
    }
}

// No object has a member of the empty name, however a script sets one.
TEST_F(TracedMovie, NoMemberHasTheEmptyName)
{
    struct sCase {
        std::string Set;
        std::string Read;
        std::string Expected;
    };
    const std::string object = SetVar("o", NewObject("Object", {}));
    const sCase cases[] = {
        {SetMember(GetVar("this"), "", PushInt(42)), GetMember(GetVar("this"), ""), "undefined"},
        {SetVar("", PushInt(42)), GetVar(""), "undefined"},
        {PushString("") + PushInt(42) + Op(0x3C), GetMember(GetVar("this"), ""), "undefined"},
        {object + SetMember(GetVar("o"), "", PushInt(42)), GetMember(GetVar("o"), ""), "undefined"},
        {object + SetMember(GetVar("o"), " ", PushInt(42)), GetMember(GetVar("o"), " "), "42"},
    };
    for (const sCase& test : cases) {
        for (uint8_t version : {5, 7})
            EXPECT_EQ(RunScript("", test.Set + Trace(test.Read), version), tLines{test.Expected}) << int(version);
    }
}

}  // namespace
