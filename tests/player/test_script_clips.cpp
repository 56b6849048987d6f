// Scripts and movie clips: properties and children by name and path, the
// methods of clips, copies and removals within the limits, frame calls and
// clip events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "player/timeline/movie_clip.h"
#include "tests/player/numbered_rectangles.h"
#include "tests/player/traced_movie.h"

namespace {

std::string Say(const std::string& text)
{
    return Trace(PushString(text));
}

std::string Add(const std::string& left, const std::string& right)
{
    return left + right + Op(0x47);
}

// Sprite 8 is an empty clip; sprite 7 has two frames and holds sprite 8 as
// "inner". The root shows sprite 7 as "box" at depth 1, 10 pixels across.
std::string BoxAndInner()
{
    return DefineSprite(8, 1, ShowFrame()) +
           DefineSprite(7, 2, PlaceObject2({1, 8, false, false, 0, 0, "inner"}) + ShowFrame() + ShowFrame()) +
           PlaceObject2({1, 7, false, true, 200, 0, "box"});
}

// The Call action on a frame given as text.
std::string CallFrame(const std::string& frame)
{
    return PushString(frame) + OpWith(0x9E, "");
}

size_t CountClips(const cMovieClip& clip)
{
    size_t count = 1;
    for (const auto& [depth, object] : clip.DisplayList) {
        if (object.Clip)
            count += CountClips(*object.Clip);
    }
    return count;
}

using ScriptClips = TracedMovie;

}  // namespace

TEST_F(ScriptClips, PropertiesAndChildrenByNameAndPath)
{
    struct sCase {
        uint8_t Version;
        std::string Script;
        std::string Expected;
    };
    const sCase cases[] = {
        {6, Trace(GetMember(GetVar("box"), "_x")), "10"},
        {6, Trace(GetVar("_root.box._x")), "10"},
        {6, Trace(GetVar("/box:_x")), "10"},
        {6, Trace(GetVar("box._X")), "10"},
        {7, Trace(GetVar("box._X")), "10"},
        {6, Trace(GetMember(GetMember(GetMember(GetVar("_root"), "box"), "inner"), "_parent") + Op(0x45)), "_level0.box"},
        {6, Trace(GetVar("_level0.box.inner._target")), "/box/inner"},
        {6, Trace(GetVar("this._totalframes")), "1"},
        {6, Trace(GetMember(GetVar("box"), "_totalframes")), "2"},
        {7, Trace(GetVar("_parent")), "undefined"},
        {6, SetMember(GetVar("box"), "_x", PushInt(30)) + Trace(PushString("box") + PushInt(0) + Op(0x22)), "30"},
        {6, SetVar("box._visible", PushBoolean(false)) + Trace(PushString("box") + PushInt(7) + Op(0x22)), "false"},
        {6, SetVar("box:_name", PushString("crate")) + Trace(GetVar("crate._name")), "crate"},
        {6, SetVar("_global.g", PushInt(5)) + Trace(GetVar("g")), "5"},
        {6, SetVar("box.inner.score", PushInt(4)) + Trace(GetVar("/box/inner:score")), "4"},
        {6, Trace(GetVar("box:inner._name")), "inner"},
        // A path walks into a child before a variable of the same name, and
        // from each scope that has its first name until one leads through.
        {6, SetVar("box", PushString("text")) + Trace(GetVar("box._x")), "10"},
        {6, SetVar("_global.kit", NewObject("Object", {})) + SetVar("_global.kit.n", PushInt(3)) +
                SetVar("kit", PushString("plain")) + Trace(GetVar("kit.n")),
         "3"},
        // A text looked in by "with" is the String object standing for it.
        {6, With(PushString("abcd"), Trace(GetVar("length"))), "4"},
        // The player's settings, by name and by number.
        {6, Trace(GetVar("_quality")), "HIGH"},
        {4, Trace(PushString("") + PushInt(18) + Op(0x22)), "5"},
        // To version 4 movies the special names and NaN are plain variables.
        {4, Trace(GetVar("_root")), "undefined"},
        {4, SetVar("this", PushString("mine")) + Trace(GetVar("this")), "mine"},
        {4, Trace(PushInt(-1) + GetVar("NaN") + Op(0x0F)), "1"},
        // Scales and turns read back as set, a mirrored scale included.
        {6, SetVar("box._xscale", PushInt(-50)) + Trace(GetVar("box._xscale")), "-50"},
        {6, SetVar("box._rotation", PushInt(190)) + Trace(GetVar("box._rotation")), "-170"},
        // A clip taken off the stage reads as empty text.
        {6, SetVar("kept", CallMethod(GetVar("box"), "duplicateMovieClip", {PushString("copy"), PushInt(9)})) +
                Discard(CallMethod(GetVar("copy"), "removeMovieClip", {})) + Trace(GetVar("kept")),
         ""},
        // The root takes the depth it swaps to.
        {6, Discard(CallMethod(GetVar("this"), "swapDepths", {PushInt(2)})) +
                Trace(CallMethod(GetVar("this"), "getDepth", {})),
         "2"},
        // swapDepths(undefined) leaves the clip where it is.
        {6, Discard(CallMethod(GetVar("box"), "swapDepths", {PushUndefined()})) +
                Trace(CallMethod(GetVar("box"), "getDepth", {})),
         "-16383"},
        // Object() called as a function inherits nothing.
        {6, Trace(GetMember(CallFunction("Object", {}), "toString") + Op(0x44)), "undefined"},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Script);
        EXPECT_EQ(RunScript(BoxAndInner(), test.Script, test.Version), (tLines{test.Expected}));
    }
}

TEST_F(ScriptClips, MethodsOfLaterVersionsAreHiddenFromOlderMovies)
{
    struct sCase {
        const char* Method;
        uint8_t FirstVersion;
    };
    const sCase cases[] = {
        {"createEmptyMovieClip", 6}, {"beginFill", 6},           {"lineTo", 6},
        {"getDepth", 6},             {"getNextHighestDepth", 7}, {"getInstanceAtDepth", 7},
        {"getRect", 8},              {"beginBitmapFill", 8},     {"duplicateMovieClip", 5},
        {"createTextField", 5},
    };
    for (const sCase& test : cases) {
        for (uint8_t version = 5; version <= 8; ++version) {
            SCOPED_TRACE(std::string(test.Method) + " in version " + std::to_string(version));
            EXPECT_EQ(RunScript(BoxAndInner(), Trace(GetMember(GetVar("box"), test.Method) + Op(0x44)), version),
                      (tLines{version >= test.FirstVersion ? "function" : "undefined"}));
        }
    }
}

TEST_F(ScriptClips, MethodsCopyMoveAndRemoveClips)
{
    std::string script =
        Discard(CallMethod(GetVar("box"), "gotoAndStop", {PushInt(2)})) +
        SetVar("made", CallMethod(GetVar("box"), "duplicateMovieClip",
                                  {PushString("copy"), PushInt(5), PushString("tag") + PushString("t") + PushInt(1) +
                                                                        Op(0x43)})) +
        Trace(GetVar("made._x")) + Trace(GetVar("made.tag")) + Trace(GetVar("copy._currentframe")) +
        Trace(CallMethod(GetVar("made"), "getDepth", {})) + Trace(CallMethod(GetVar("box"), "getDepth", {})) +
        // An empty clip, then box and it change places.
        SetVar("holder", CallMethod(GetVar("this"), "createEmptyMovieClip", {PushString("holder"), PushInt(6)})) +
        Trace(GetVar("holder._totalframes")) + Discard(CallMethod(GetVar("box"), "swapDepths", {GetVar("holder")})) +
        Trace(CallMethod(GetVar("box"), "getDepth", {})) + Trace(CallMethod(GetVar("holder"), "getDepth", {})) +
        // Copies go; clips the timeline placed at its depths stay.
        Discard(CallMethod(GetVar("made"), "removeMovieClip", {})) + Trace(GetVar("copy") + Op(0x44)) +
        Discard(CallMethod(GetVar("box.inner"), "removeMovieClip", {})) + Trace(GetVar("box.inner") + Op(0x44)) +
        // The global functions, by target path (a timeline's own methods
        // come first for plain names).
        Discard(CallMethod(GetVar("_global"), "duplicateMovieClip",
                           {PushString("box"), PushString("c2"), PushInt(3)})) +
        Trace(GetVar("c2._name")) + Discard(CallMethod(GetVar("_global"), "removeMovieClip", {PushString("c2")})) +
        Trace(GetVar("c2") + Op(0x44)) +
        // Depths outside the range make nothing.
        Trace(CallMethod(GetVar("box"), "duplicateMovieClip", {PushString("far"), PushInt(2130690045)}) + Op(0x44));
    EXPECT_EQ(RunScript(BoxAndInner(), script, 6),
              (tLines{"10", "t", "1", "5", "-16383", "1", "6", "-16383", "undefined", "movieclip", "c2", "undefined",
                      "undefined"}));
}

TEST_F(ScriptClips, FrameMethodsMoveTheClip)
{
    std::string script = Discard(CallMethod(GetVar("box"), "gotoAndPlay", {PushInt(2)})) +
                         Trace(GetVar("box._currentframe")) + Trace(GetVar("box.inner._currentframe")) +
                         Discard(CallMethod(GetVar("box"), "prevFrame", {})) + Trace(GetVar("box._currentframe")) +
                         Discard(CallMethod(GetVar("box"), "nextFrame", {})) + Trace(GetVar("box._currentframe")) +
                         Discard(CallMethod(GetVar("box"), "gotoAndStop", {PushString("nowhere")})) +
                         Trace(GetVar("box._currentframe"));
    EXPECT_EQ(RunScript(BoxAndInner(), script, 6), (tLines{"2", "1", "1", "2", "2"}));
}

TEST_F(ScriptClips, AClipAScriptMovedKeepsItsPlaceAndItsStateWhenTheTimelineLoops)
{
    // Frame 1 shows "box" 10 pixels across; frame 2 moves it to 20 on the
    // timeline, then a script moves it to 30 and gives it a variable.
    std::string frameOne = DoAction(Trace(GetVar("box._x")) + Trace(GetVar("box.seen")));
    std::string frameTwo = DoAction(Trace(GetVar("box._x")) + SetMember(GetVar("box"), "_x", PushInt(30)) +
                                    SetMember(GetVar("box"), "seen", PushString("yes")));
    Load(BoxAndInner() + frameOne + ShowFrame() + PlaceObject2({1, -1, true, true, 400, 0}) + frameTwo + ShowFrame(),
         6);
    EXPECT_EQ(Play(4), (tLines{"10", "undefined", "20", "30", "yes", "30"}));
}

TEST_F(ScriptClips, CopiesStopAtTheClipLimit)
{
    // for (i = 0; i < 12000; i++) box.duplicateMovieClip("c" + i, i)
    std::string body = Discard(CallMethod(GetVar("box"), "duplicateMovieClip",
                                          {Add(PushString("c"), GetVar("i")), GetVar("i")})) +
                       SetVar("i", Add(GetVar("i"), PushInt(1)));
    std::string condition = GetVar("i") + PushInt(12000) + Op(0x48);
    std::string loop = SetVar("i", PushInt(0)) + body + condition +
                       Branch(0x9D, static_cast<int16_t>(-(body.size() + condition.size() + 5)));
    RunScript(BoxAndInner(), loop, 6);
    // Every copy holds a copy of inner: two clips each.
    EXPECT_EQ(CountClips(*Player.Root()), MaxClipCount);
    EXPECT_LT(Player.Root()->DisplayList.size(), 12000u);
}

TEST_F(ScriptClips, CloneSpriteAndRemoveSpriteTakePathsFromTheStack)
{
    // The depth CloneSprite takes is the display list's own.
    std::string script = PushString("box") + PushString("clone") + PushInt(ScriptDepthOffset + 4) + Op(0x24) +
                         Trace(GetVar("clone._name")) + Trace(CallMethod(GetVar("clone"), "getDepth", {})) +
                         Trace(GetVar("clone._x")) + PushString("clone") + Op(0x25) +
                         Trace(GetVar("clone") + Op(0x44)) + PushString("box") + Op(0x25) + Trace(GetVar("box._name"));
    EXPECT_EQ(RunScript(BoxAndInner(), script, 6), (tLines{"clone", "4", "10", "undefined", "box"}));
}

TEST_F(ScriptClips, CallRunsTheScriptsOfAFrameInItsClip)
{
    std::string sprite =
        DefineSprite(7, 2, ShowFrame() + DoAction(Trace(Add(PushString("box 2 as "), GetVar("_name")))) + ShowFrame());
    Load(sprite + PlaceObject2({1, 7, false, false, 0, 0, "box"}) +
             DoAction(Op(0x07) + Say("a") + CallFrame("sub") + Say("b") + CallFrame("/box:2") +
                      CallFrame("missing") + Trace(GetVar("_currentframe"))) +
             ShowFrame() + FrameLabel("sub") + DoAction(Say("sub")) + ShowFrame(),
         6);
    EXPECT_EQ(Play(1), (tLines{"a", "sub", "b", "box 2 as box", "1"}));
}

TEST_F(ScriptClips, ClipEventsRunAroundTheFrameScripts)
{
    std::string sprite = DefineSprite(7, 2, DoAction(Say("box frame 1")) + ShowFrame() + DoAction(Say("box frame 2")) +
                                                ShowFrame());
    for (uint8_t version : {5, 6}) {
        SCOPED_TRACE(version);
        std::vector<sTestClipEvent> events = {
            {0x01, Say("load")},
            {0x02, Trace(Add(PushString("enter "), GetVar("_currentframe")))},
            {0x04, Say("unload")},
        };
        Load(sprite + PlaceObject2WithEvents(1, 7, "box", events, version) + DoAction(Say("root 1")) + ShowFrame() +
                 DoAction(Say("root 2")) + ShowFrame() + RemoveObject2(1) + DoAction(Say("root 3")) + ShowFrame(),
             version);
        // The box, newer than the main timeline, hears enterFrame and
        // moves to its next frame before the main timeline moves.
        EXPECT_EQ(Play(3), (tLines{"box frame 1", "load", "root 1", "enter 2", "box frame 2", "root 2", "unload",
                                   "root 3"}));
    }
}

TEST_F(ScriptClips, ClipsThatHearUnloadWaitBelowEveryDepthUntilItHasRun)
{
    std::string depthOfA = CallMethod(GetVar("_root.a"), "getDepth", {});
    std::string script =
        Function("heard", {}, Trace(Add(GetVar("this"), Add(PushString(" "), depthOfA)))) +
        Discard(CallMethod(GetVar("this"), "createEmptyMovieClip", {PushString("a"), PushInt(0)})) +
        Discard(CallMethod(GetVar("a"), "createEmptyMovieClip", {PushString("b"), PushInt(1)})) +
        Discard(CallMethod(GetVar("a"), "createEmptyMovieClip", {PushString("c"), PushInt(2)})) +
        SetMember(GetVar("a"), "onUnload", GetVar("heard")) + SetMember(GetVar("a.b"), "onUnload", GetVar("heard")) +
        // c hears nothing: it goes at once.
        Discard(CallMethod(GetVar("a.c"), "removeMovieClip", {})) + Trace(GetVar("a.c") + Op(0x44)) +
        // a waits at -32769 with b inside, which no script removes meanwhile.
        Discard(CallMethod(GetVar("a"), "removeMovieClip", {})) + Trace(depthOfA) +
        Discard(CallMethod(GetVar("a.b"), "removeMovieClip", {})) +
        Trace(CallMethod(GetVar("a.b"), "getDepth", {})) +
        // Nor does it swap depths.
        Discard(CallMethod(GetVar("a"), "swapDepths", {PushInt(5)})) + Trace(depthOfA);
    Load(DoAction(script) + ShowFrame() + DoAction(Trace(GetVar("a") + Op(0x44))) + ShowFrame(), 6);
    EXPECT_EQ(Play(2), (tLines{"undefined", "-32769", "1", "-32769", "_level0.a.b -32769", "_level0.a -32769",
                               "undefined"}));
}

TEST_F(ScriptClips, CopiesKeepTheClipEvents)
{
    std::vector<sTestClipEvent> events = {{0x01, Trace(Add(PushString("load "), GetVar("_name")))}};
    Load(DefineSprite(7, 1, ShowFrame()) + PlaceObject2WithEvents(1, 7, "box", events, 6) + ShowFrame() +
             DoAction(Discard(CallMethod(GetVar("box"), "duplicateMovieClip", {PushString("copy"), PushInt(1)}))) +
             ShowFrame(),
         6);
    EXPECT_EQ(Play(2), (tLines{"load box", "load copy"}));
}

TEST_F(ScriptClips, LongClipEventsCountAgainstTheirRunAndTheFrame)
{
    std::string forever = Branch(0x99, -5);
    std::vector<sTestClipEvent> events = {{0x02, forever}};
    std::string clips;
    for (uint16_t depth = 1; depth <= 6; ++depth)
        clips += PlaceObject2WithEvents(depth, 7, "c" + std::to_string(depth), events, 6);
    Load(DefineSprite(7, 1, ShowFrame()) + clips + ShowFrame() + DoAction(Say("frame 2")) + ShowFrame(),
         6);
    tLines lines = Play(2);
    EXPECT_TRUE(Mentions(lines, "ran too long and was stopped"));
    EXPECT_TRUE(Mentions(lines, "ran too long in this frame"));
    EXPECT_FALSE(Mentions(lines, "frame 2"));  // dropped with the rest of the frame
}

TEST_F(ScriptClips, AttachedClipsOfARegisteredSymbolAreMadeAsItsClass)
{
    // Sprite 7 is exported as "Star"; the class Star gives its clips shine().
    // A clip has the class's methods at once; the constructor runs after
    // the script that made the clip.
    std::string exportStar = Tag(56, U16Bytes(1) + U16Bytes(7) + std::string("Star") + '\0');
    std::string script =
        Function("Star", {}, Trace(Add(PushString("made "), GetVar("this._name")))) +
        SetMember(GetMember(GetVar("Star"), "prototype"), "shine",
                  Function("", {}, Return(Add(PushString("shining "), GetVar("this._name"))))) +
        Discard(CallMethod(GetMember(GetVar("Star"), "prototype"), "addProperty",
                           {PushString("glow"), Function("", {}, Return(PushString("dim"))),
                            Function("", {"v"}, Trace(Add(PushString("glow "), GetVar("v"))))})) +
        Trace(CallMethod(GetVar("Object"), "registerClass", {})) +
        Trace(CallMethod(GetVar("Object"), "registerClass", {PushString("Star"), GetVar("Star")})) +
        // Export names are found without regard to case; the init object's
        // properties go through the class's setters.
        Discard(CallMethod(GetVar("this"), "attachMovie",
                           {PushString("STAR"), PushString("s1"), PushInt(5),
                            PushString("glow") + PushString("on") + PushInt(1) + Op(0x43)})) +
        Trace(CallMethod(GetVar("s1"), "shine", {})) +
        Trace(CallMethod(GetVar("this"), "attachMovie", {PushString("Moon"), PushString("m1"), PushInt(6)}) +
              Op(0x44));
    EXPECT_EQ(RunScript(DefineSprite(7, 1, ShowFrame()) + exportStar, script, 7),
              (tLines{"false", "true", "glow on", "shining s1", "undefined", "made s1"}));
}

// A name is exported from the frame of its ExportAssets on, and a later
// export of a name replaces an earlier one: "Late" is unknown in the first
// frame, and "Twin" names sprite 8 (one frame) once the second frame made
// it so, sprite 7 (two frames) before.
TEST_F(ScriptClips, ExportsAreKnownFromTheirFrameOnAndTheLastOneCounts)
{
    auto attach = [](const char* symbol, const char* name) {
        return Discard(CallMethod(GetVar("this"), "attachMovie", {PushString(symbol), PushString(name), PushInt(1)})) +
               Trace(GetMember(GetVar(name), "_totalframes"));
    };
    std::string sprites = DefineSprite(7, 2, ShowFrame() + ShowFrame()) + DefineSprite(8, 1, ShowFrame());
    Load(sprites + ExportAssets(7, "Twin") + DoAction(attach("Late", "a") + attach("Twin", "b")) + ShowFrame() +
             ExportAssets(7, "Late") + ExportAssets(8, "Twin") +
             DoAction(attach("Late", "c") + attach("Twin", "d") + Op(0x07)) + ShowFrame(),
         7);
    EXPECT_EQ(Play(2), (tLines{"undefined", "2", "2", "1"}));
}

TEST_F(ScriptClips, AButtonShowsItsUpStateAsChildrenNamedInOrder)
{
    // DefineButton2 3: sprite 7 in the up state at depth 1, and again in
    // the over state alone at depth 2; records have empty matrices and
    // colour transforms, and the button no actions.
    auto record = [](uint8_t states, uint8_t depth) {
        return std::string{static_cast<char>(states), 7, 0, static_cast<char>(depth), 0, 0, 0};
    };
    std::string button = Tag(34, std::string{3, 0, 0, 0, 0} + record(0x01, 1) + record(0x02, 2) + '\0');
    std::string sprite = DefineSprite(
        7, 1, DoAction(Trace(GetVar("_name")) + Trace(GetVar("_parent") + Op(0x44)) + Trace(GetVar("_target"))) +
                  ShowFrame());
    Load(sprite + button + PlaceObject2({1, 3, false, false, 0, 0, ""}) + ShowFrame(), 6);
    EXPECT_EQ(Play(1), (tLines{"instance2", "object", "/instance1/instance2"}));
}

// removeMovieClip, as the RemoveSprite action, the global function and the
// clip method applied to other objects, takes text fields off the stage as
// it takes clips: only from script depths. A clip swapping depths with a
// text field trades places with it.
TEST_F(ScriptClips, TextFieldsLeaveAndSwapDepthsAsClipsDo)
{
    const std::string makeField = Discard(CallMethod(
        GetVar("this"), "createTextField", {PushString("t"), PushInt(3), PushInt(0), PushInt(0), PushInt(9), PushInt(9)}));
    const std::string method = GetMember(GetMember(GetVar("MovieClip"), "prototype"), "removeMovieClip");
    const std::string swapBoxWithField = Discard(CallMethod(GetVar("box"), "swapDepths", {GetVar("t")}));
    const std::string depths = Trace(CallMethod(GetVar("t"), "getDepth", {})) +
                               Trace(CallMethod(GetVar("box"), "getDepth", {}));
    struct sCase {
        std::string Script;
        tLines Expected;
    };
    const sCase cases[] = {
        {GetVar("t") + Op(0x25) + Trace(GetVar("t")), {"undefined"}},
        {PushString("t") + Op(0x25) + Trace(GetVar("t")), {"undefined"}},
        {Discard(CallMethod(GetVar("_global"), "removeMovieClip", {GetVar("t")})) + Trace(GetVar("t")), {"undefined"}},
        {Discard(CallMethod(method, "call", {GetVar("t")})) + Trace(GetVar("t")), {"undefined"}},
        // Swapped to the timeline's depth of the box, the field stays; the
        // box at the field's script depth can leave.
        {swapBoxWithField + depths + GetVar("t") + Op(0x25) + Trace(GetVar("t")) +
             Discard(CallMethod(GetVar("box"), "removeMovieClip", {})) + Trace(GetVar("box")),
         {"-16383", "3", "_level0.t", "undefined"}},
        // A field of another parent keeps the box where it is.
        {Discard(CallMethod(GetVar("box.inner"), "swapDepths", {GetVar("t")})) + depths, {"3", "-16383"}},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Script);
        EXPECT_EQ(RunScript(BoxAndInner(), makeField + test.Script, 6), test.Expected);
    }
}

// CloneSprite copies a text field as the definition made it, with the
// field's place: a field a script made comes back empty, of its size.
TEST_F(ScriptClips, CloneSpriteCopiesATextFieldWithoutWhatScriptsChanged)
{
    const std::string makeField =
        Discard(CallMethod(GetVar("this"), "createTextField",
                           {PushString("t"), PushInt(3), PushInt(0), PushInt(0), PushInt(9), PushInt(20)})) +
        SetMember(GetVar("t"), "text", PushString("abc")) + SetMember(GetVar("t"), "_x", PushInt(5));
    auto clone = [](const std::string& source, int depth) {
        return PushString(source) + PushString("c") + PushInt(depth) + Op(0x24);
    };
    struct sCase {
        std::string Script;
        tLines Expected;
    };
    const sCase cases[] = {
        {clone("t", ScriptDepthOffset + 7) + Trace(GetVar("c")) + Trace(GetVar("c.text")) + Trace(GetVar("c._x")) +
             Trace(GetVar("c._height")) + Trace(CallMethod(GetVar("c"), "getDepth", {})) + Trace(GetVar("t.text")),
         {"_level0.c", "", "5", "20", "7", "abc"}},
        {clone("_level0.t", ScriptDepthOffset + 7) + Trace(GetVar("c._x")), {"5"}},
        {clone("t", -1) + Trace(GetVar("c")), {"undefined"}},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Script);
        EXPECT_EQ(RunScript(BoxAndInner(), makeField + test.Script, 6), test.Expected);
    }
}

// A named shape has no object of its own: its name finds the clip it is in,
// which copies of it by that name do not duplicate. Unnamed shapes have no
// name to find.
TEST_F(ScriptClips, ANamedShapeReadsAsTheClipItIsIn)
{
    const std::string tags = NumberedRectangles() + BoxAndInner() + PlaceObject2({2, 1, false, false, 0, 0, "plate"}) +
                             PlaceObject2({3, 2});
    struct sCase {
        uint8_t Version;
        std::string Script;
        std::string Expected;
    };
    const sCase cases[] = {
        {6, Trace(GetVar("plate")), "_level0"},
        {6, Trace(GetVar("PLATE")), "_level0"},
        {7, Trace(GetVar("plate")), "_level0"},
        {6, Trace(GetVar("plate._totalframes")), "1"},
        {6, Trace(GetVar("instance1")), "undefined"},
        {6, PushString("plate") + PushString("plate2") + PushInt(ScriptDepthOffset + 5) + Op(0x24) + Trace(GetVar("plate2")),
         "undefined"},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Script);
        EXPECT_EQ(RunScript(tags, test.Script, test.Version), (tLines{test.Expected}));
    }
}
