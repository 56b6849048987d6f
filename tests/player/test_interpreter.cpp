#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "movie_writer/swf_writer.h"
#include "player/actions/clip_paths.h"
#include "player/actions/conversions.h"
#include "player/actions/interpreter.h"
#include "player/timeline/movie_clip.h"

namespace {

// A three-frame movie with a sprite named "stars", its root clip, and an
// interpreter that records what the scripts report.
class Scripts : public ::testing::Test {
protected:
    void SetUp() override { Load(6); }

    void Load(uint8_t version)
    {
        sTestMovie test;
        test.Version = version;
        test.Tags = DefineSprite(7, 1, ShowFrame()) + PlaceObject2({1, 7, false, false, 0, 0, "stars"}) +
                    ShowFrame() + FrameLabel("middle") + ShowFrame() + ShowFrame() + Tag(0, "");
        File = MovieFile(test);
        std::string error;
        ASSERT_TRUE(Movie.Load(reinterpret_cast<const uint8_t*>(File.data()), File.size(), error)) << error;
        // The clips of the last movie count themselves out of the old context first.
        Root.reset();
        Context.Removed.clear();
        Context = sPlayerContext();
        Context.Movie = &Movie;
        Root = std::make_unique<cMovieClip>(Context, Movie.Main, nullptr, 0);
        Root->Start();
        sScriptHooks hooks;
        hooks.FSCommand = [this](const std::string& command, const std::string& arguments) {
            Commands.push_back(command + "|" + arguments);
        };
        hooks.Trace = [this](const std::string& line) { Lines.push_back(line); };
        hooks.Time = [] { return 1234.0; };
        hooks.Random = [](uint32_t limit) { return limit - 1; };
        Interpreter = std::make_unique<cInterpreter>(version, hooks);
    }

    bool Run(const std::string& actions, cMovieClip* clip = nullptr)
    {
        return Interpreter->Run(clip != nullptr ? *clip : *Root, reinterpret_cast<const uint8_t*>(actions.data()),
                                actions.size());
    }

    std::string Var(const std::string& name, cMovieClip* clip = nullptr)
    {
        return ToString(Interpreter->GetVariable(clip != nullptr ? *clip : *Root, name), Interpreter->Version);
    }

    std::string File;
    cMovieDefinition Movie;
    sPlayerContext Context;
    std::unique_ptr<cMovieClip> Root;
    std::unique_ptr<cInterpreter> Interpreter;
    std::vector<std::string> Commands;
    std::vector<std::string> Lines;
};

}  // namespace

TEST_F(Scripts, VariablesArithmeticAndStrings)
{
    ASSERT_TRUE(Run(SetVar("x", PushInt(10)) + SetVar("y", GetVar("X") + PushInt(5) + Op(0x47)) +
                    SetVar("s", PushString("a") + PushInt(1) + Op(0x47)) +
                    SetVar("len", PushString("hello") + Op(0x14))));
    EXPECT_EQ(Var("y"), "15");  // names are not case-sensitive before version 7
    EXPECT_EQ(Var("s"), "a1");
    EXPECT_EQ(Var("len"), "5");
    EXPECT_EQ(Var("missing"), "");
}

TEST_F(Scripts, VersionFourAddsNumbersVersionFiveJoinsStrings)
{
    std::string add = SetVar("r", PushString("2") + PushString("3") + Op(0x0A)) +
                      SetVar("r2", PushString("2") + PushString("3") + Op(0x47)) +
                      SetVar("e", PushInt(1) + PushInt(1) + Op(0x0E));
    Load(4);
    ASSERT_TRUE(Run(add));
    EXPECT_EQ(Var("r"), "5");
    EXPECT_EQ(Var("e"), "1");
    Load(6);
    ASSERT_TRUE(Run(add));
    EXPECT_EQ(Var("r2"), "23");
    EXPECT_EQ(Var("e"), "true");
}

TEST_F(Scripts, FSCommandsAndOtherAddresses)
{
    ASSERT_TRUE(Run(GetUrl("FSCommand:quit", "") + GetUrl("fscommand:open", "http://x/") +
                    PushString("FSCOMMAND:next") + PushString("2") + OpWith(0x9A, std::string(1, '\0')) +
                    GetUrl("http://example.com/", "_blank")));
    EXPECT_EQ(Commands, (std::vector<std::string>{"quit|", "open|http://x/", "next|2"}));
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_NE(Lines[0].find("http://example.com/"), std::string::npos);
}

// The loading methods of clips pass "FSCommand:" addresses on as the
// actions do, getURL with its window as the arguments; other addresses
// stay unopened.
TEST_F(Scripts, ClipsLoadingMethodsPassFSCommandsOn)
{
    std::string clips = GetMember(GetVar("MovieClip"), "prototype");
    ASSERT_TRUE(Run(Discard(CallMethod(clips, "getURL", {PushString("FSCommand:quit"), PushString("w")})) +
                    Discard(CallMethod(clips, "loadMovie", {PushString("fscommand:next"), PushString("GET")})) +
                    Discard(CallMethod(clips, "loadVariables", {PushString("http://example.com/")})) +
                    Discard(CallMethod(clips, "getURL", {PushString("http://example.com/")}))));
    EXPECT_EQ(Commands, (std::vector<std::string>{"quit|w", "next|"}));
}

TEST_F(Scripts, FrameControlActsOnTheTarget)
{
    ASSERT_TRUE(Run(Op(0x07)));  // Stop
    EXPECT_FALSE(Root->Playing);
    ASSERT_TRUE(Run(OpWith(0x81, std::string("\x02\x00", 2))));  // GotoFrame 2 (0-based)
    EXPECT_EQ(Root->CurrentFrame(), 2);
    ASSERT_TRUE(Run(Op(0x05)));  // PrevFrame
    EXPECT_EQ(Root->CurrentFrame(), 1);
    ASSERT_TRUE(Run(OpWith(0x8C, Text("MIDDLE")) + Op(0x06)));  // GotoLabel, Play
    EXPECT_EQ(Root->CurrentFrame(), 1);
    EXPECT_TRUE(Root->Playing);
    ASSERT_TRUE(Run(PushInt(3) + OpWith(0x9F, std::string(1, '\0'))));  // GotoFrame2 frame 3 and stop
    EXPECT_EQ(Root->CurrentFrame(), 2);
    EXPECT_FALSE(Root->Playing);
    ASSERT_TRUE(Run(OpWith(0x8B, Text("stars")) + Op(0x07)));  // SetTarget, Stop
    EXPECT_FALSE(Root->ChildNamed("STARS")->Playing);
}

TEST_F(Scripts, TargetPathsReachParentsAndChildren)
{
    cMovieClip* stars = Root->ChildNamed("stars");
    ASSERT_NE(stars, nullptr);
    ASSERT_TRUE(Run(SetVar("/:score", PushInt(7)) + SetVar("_parent:from", PushString("child")), stars));
    EXPECT_EQ(Var("score"), "7");
    EXPECT_EQ(Var("from"), "child");
    ASSERT_TRUE(Run(SetVar("stars:twinkle", PushInt(1))));
    EXPECT_EQ(Var("twinkle", stars), "1");
    EXPECT_EQ(FindClipByPath(*stars, "_root", 6), Root.get());
    EXPECT_EQ(FindClipByPath(*Root, "/stars", 6), stars);
    EXPECT_EQ(FindClipByPath(*Root, "_root.stars", 6), stars);
    EXPECT_EQ(FindClipByPath(*Root, "nothing", 6), nullptr);
}

TEST_F(Scripts, BranchesLoopsRegistersAndConstants)
{
    // i = 0; do { i = i + 1 } while (i < 3)
    std::string body = SetVar("i", GetVar("i") + PushInt(1) + Op(0x47));
    std::string condition = GetVar("i") + PushInt(3) + Op(0x48);
    int16_t back = static_cast<int16_t>(-(body.size() + condition.size() + 5));
    ASSERT_TRUE(Run(SetVar("i", PushInt(0)) + body + condition + Branch(0x9D, back)));
    EXPECT_EQ(Var("i"), "3");

    std::string pool = OpWith(0x88, std::string("\x02\x00", 2) + Text("alpha") + Text("beta"));
    ASSERT_TRUE(Run(pool + PushString("c") + OpWith(0x96, std::string("\x08\x01", 2)) + Op(0x1D) + PushInt(9) +
                    OpWith(0x87, std::string(1, '\0')) + Op(0x17) + PushString("r") +
                    OpWith(0x96, std::string("\x04\x00", 2)) + Op(0x1D)));
    EXPECT_EQ(Var("c"), "beta");
    EXPECT_EQ(Var("r"), "9");
}

// Every frame is loaded before a movie plays: the waits for frames skip
// their actions (here the push and the trace) only for frames beyond the
// most a movie has (16000, one more for WaitForFrame2, whose frame is a
// whole number or its text).
TEST_F(Scripts, WaitsForFramesSkipOnlyBeyondTheMostFrames)
{
    struct sCase {
        std::string Wait;
        bool Skips;
    };
    auto wait = [](uint16_t frame) { return OpWith(0x8A, U16Bytes(frame) + std::string(1, '\x02')); };
    auto wait2 = [](const std::string& frame) { return frame + OpWith(0x8D, std::string(1, '\x02')); };
    const sCase cases[] = {
        {wait(0), false},          {wait(16000), false},       {wait(16001), true},
        {wait2(PushInt(16001)), false}, {wait2(PushInt(16002)), true}, {wait2(PushString("16002")), true},
        {wait2(PushString("1.5e9")), true}, {wait2(PushString("frame")), false},
    };
    for (const sCase& test : cases) {
        Lines.clear();
        ASSERT_TRUE(Run(test.Wait + Trace(PushString("waited")) + Trace(PushString("after"))));
        std::vector<std::string> expected = {"waited", "after"};
        if (test.Skips)
            expected.erase(expected.begin());
        EXPECT_EQ(Lines, expected) << testing::PrintToString(test.Wait);
    }
}

TEST_F(Scripts, HostileScriptsAreStopped)
{
    EXPECT_FALSE(Run(Branch(0x99, -5)));  // jumps to itself for ever
    EXPECT_NE(Lines.back().find("ran too long"), std::string::npos);
    // Past the stack limit, in pushes of undefined as long as actions may be.
    std::string manyValues;
    for (size_t pushed = 0; pushed <= MaxStackDepth; pushed += 0xFFFF)
        manyValues += OpWith(0x96, std::string(0xFFFF, '\x03'));
    EXPECT_FALSE(Run(manyValues));
    EXPECT_FALSE(Run(std::string("\x96\x10", 2)));  // action data cut off
    EXPECT_TRUE(Run(Op(0x17) + Op(0x17) + Op(0x0A)));  // popping an empty stack gives undefined
}

TEST_F(Scripts, TraceTimeAndRandom)
{
    ASSERT_TRUE(Run(Trace(PushString("hello")) + SetVar("t", Op(0x34)) + SetVar("r", PushInt(10) + Op(0x30))));
    EXPECT_EQ(Lines, (std::vector<std::string>{"hello"}));
    EXPECT_EQ(Var("t"), "1234");
    EXPECT_EQ(Var("r"), "9");
}

TEST_F(Scripts, ClipPropertiesAreReadAndWritten)
{
    auto set = [](const std::string& target, int property, const std::string& value) {
        return PushString(target) + PushInt(property) + value + Op(0x23);
    };
    auto get = [](const std::string& name, const std::string& target, int property) {
        return SetVar(name, PushString(target) + PushInt(property) + Op(0x22));
    };
    ASSERT_TRUE(Run(set("stars", 0, PushInt(120)) + set("stars", 2, PushInt(50)) + set("stars", 10, PushInt(90)) +
                    set("stars", 7, PushInt(0)) + set("stars", 6, PushInt(50)) + get("x", "stars", 0) +
                    get("xs", "stars", 2) + get("rot", "stars", 10) + get("vis", "stars", 7) +
                    get("target", "stars", 11) + get("total", "", 5) + get("frame", "", 4) + get("name", "stars", 13) +
                    get("unknown", "stars", 99)));
    EXPECT_EQ(Var("x"), "120");
    EXPECT_EQ(Var("xs"), "50");
    EXPECT_EQ(Var("rot"), "90");
    EXPECT_EQ(Var("vis"), "false");
    EXPECT_EQ(Var("target"), "/stars");
    EXPECT_EQ(Var("total"), "3");
    EXPECT_EQ(Var("frame"), "1");
    EXPECT_EQ(Var("name"), "stars");
    EXPECT_EQ(Var("unknown"), "");
    const sDisplayObject& placement = Root->DisplayList[1];
    EXPECT_EQ(placement.Matrix.TranslateX, 2400);
    EXPECT_FALSE(placement.Visible);
    EXPECT_EQ(placement.ColorTransform.Multiply[3], 128);
}

TEST_F(Scripts, FunctionsTakeArgumentsAndReturnValues)
{
    std::string add = Function("add", {"a", "b"}, GetVar("a") + GetVar("b") + Op(0x47) + Op(0x3E));
    ASSERT_TRUE(Run(add + SetVar("r", CallFunction("add", {PushInt(2), PushInt(3)})) +
                    SetVar("u", CallFunction("missing", {PushInt(1)}))));
    EXPECT_EQ(Var("r"), "5");
    EXPECT_EQ(Var("u"), "");  // undefined reads as the empty text before version 7
    EXPECT_EQ(Var("a"), "");  // parameters stay inside the function
}

TEST_F(Scripts, EndlessRecursionIsStopped)
{
    std::string loop = Function("f", {}, CallFunction("f", {}) + Op(0x3E));
    EXPECT_FALSE(Run(loop + CallFunction("f", {})));
    EXPECT_NE(Lines.back().find("too deeply"), std::string::npos);
}

TEST_F(Scripts, ObjectsArraysAndMethods)
{
    std::string object = SetVar("o", PushString("k") + PushInt(1) + PushInt(1) + Op(0x43));
    std::string increment = GetVar("o") + PushString("k") + GetVar("o") + PushString("k") + Op(0x4E) + PushInt(1) +
                            Op(0x47) + Op(0x4F);
    std::string array = SetVar("list", PushInt(20) + PushInt(10) + PushInt(2) + Op(0x42));
    std::string method = GetVar("o") + PushString("twice") + Function("", {"x"}, GetVar("x") + PushInt(2) + Op(0x0C) +
                                                                           Op(0x3E)) +
                         Op(0x4F);
    std::string callMethod = SetVar("m", PushInt(4) + PushInt(1) + GetVar("o") + PushString("twice") + Op(0x52));
    ASSERT_TRUE(Run(object + increment + array + method + callMethod +
                    SetVar("k", GetVar("o") + PushString("K") + Op(0x4E)) +
                    SetVar("second", GetVar("list") + PushString("1") + Op(0x4E)) +
                    SetVar("length", GetVar("list") + PushString("length") + Op(0x4E))));
    EXPECT_EQ(Var("k"), "2");
    EXPECT_EQ(Var("second"), "20");
    EXPECT_EQ(Var("length"), "2");
    EXPECT_EQ(Var("m"), "8");
}

TEST_F(Scripts, DeletingAndEnumeratingNames)
{
    std::string setup = SetVar("o", PushString("a") + PushInt(1) + PushString("b") + PushInt(2) + PushInt(2) +
                                        Op(0x43)) +
                        SetVar("gone", PushInt(1));
    ASSERT_TRUE(Run(setup + SetVar("d1", GetVar("o") + PushString("a") + Op(0x3A)) +
                    SetVar("d2", PushString("gone") + Op(0x3B)) + SetVar("d3", PushString("never") + Op(0x3B))));
    EXPECT_EQ(Var("d1"), "true");
    EXPECT_EQ(Var("d2"), "true");
    EXPECT_EQ(Var("d3"), "false");
    EXPECT_EQ(Var("gone"), "");

    // Enumerate pushes a null and then the names: pop them into variables.
    ASSERT_TRUE(Run(GetVar("o") + Op(0x55) + PushString("first") + Op(0x4D) + Op(0x1D) + PushString("end") +
                    Op(0x4D) + Op(0x1D)));
    EXPECT_EQ(Var("first"), "b");
    EXPECT_EQ(Var("end"), "null");
}

TEST_F(Scripts, EnumeratingVisitsInheritedNamesNotHiddenThenOwnOnes)
{
    auto prototype = std::make_shared<cObject>(eObjectKind::Object, nullptr);
    prototype->Set("inherited", cValue::Number(1), 6);
    prototype->Set("shadowed", cValue::Number(1), 6);
    auto object = std::make_shared<cObject>(eObjectKind::Object, prototype);
    object->Define("shadowed", cValue::Number(2), PropertyFlag::DontEnum, 6);
    object->Set("own", cValue::Number(3), 6);
    Root->Variables->Set("o", cValue::Object(object), 6);
    auto popInto = [](const char* name) { return PushString(name) + Op(0x4D) + Op(0x1D); };
    ASSERT_TRUE(Run(GetVar("o") + Op(0x55) + popInto("first") + popInto("second") + popInto("end")));
    EXPECT_EQ(Var("first"), "inherited");
    EXPECT_EQ(Var("second"), "own");
    EXPECT_EQ(Var("end"), "null");
}

TEST_F(Scripts, TargetPathOfAClip)
{
    cMovieClip* stars = Root->ChildNamed("stars");
    ASSERT_NE(stars, nullptr);
    Root->Variables->Set("clip", cValue::Object(stars->Variables), 6);
    ASSERT_TRUE(Run(SetVar("path", GetVar("clip") + Op(0x45)) + SetVar("none", PushInt(3) + Op(0x45))));
    EXPECT_EQ(Var("path"), "_level0.stars");
    EXPECT_EQ(Var("none"), "");
}

TEST_F(Scripts, ActionsWithoutEffectHereTakeTheirOperands)
{
    struct sCase {
        const char* What;
        std::string Actions;
    };
    const std::string target = PushString("stars");
    const sCase cases[] = {
        {"StartDrag", PushInt(0) + PushInt(1) + target + Op(0x27)},
        {"StartDrag in a rectangle",
         PushInt(0) + PushInt(0) + PushInt(10) + PushInt(10) + PushInt(1) + PushInt(0) + target + Op(0x27)},
        {"EndDrag", Op(0x28)},
        {"ToggleQuality", Op(0x08)},
        {"StopSounds", Op(0x09)},
        {"WaitForFrame2", PushInt(99) + OpWith(0x8D, std::string(1, '\x02'))},
        {"ImplementsOp", PushString("I1") + PushString("I2") + PushInt(2) + PushString("C") + Op(0x2C)},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.What);
        Lines.clear();
        ASSERT_TRUE(Run(PushString("below") + test.Actions + Op(0x26)));
        EXPECT_EQ(Lines, (std::vector<std::string>{"below"}));
    }
    // Every frame is loaded: WaitForFrame skips nothing.
    Lines.clear();
    ASSERT_TRUE(Run(OpWith(0x8A, U16Bytes(99) + std::string(1, '\x01')) + Trace(PushString("ran"))));
    EXPECT_EQ(Lines, (std::vector<std::string>{"ran"}));
}

TEST_F(Scripts, CopyingLongTextsCostsTheBudget)
{
    // A megabyte text, then a loop that joins it to itself for ever.
    std::string script = SetVar("s", PushString(std::string(1024, 'x')));
    for (int i = 0; i < 10; ++i)
        script += SetVar("s", GetVar("s") + GetVar("s") + Op(0x47));
    std::string body = SetVar("t", GetVar("s") + GetVar("s") + Op(0x47)) +
                       SetVar("rounds", GetVar("rounds") + PushInt(1) + Op(0x47));
    script += SetVar("rounds", PushInt(0)) + body + Branch(0x99, static_cast<int16_t>(-(body.size() + 5)));
    EXPECT_FALSE(Run(script));
    // By actions alone the loop would run 100 000 rounds before the budget.
    double rounds = std::stod(Var("rounds"));
    EXPECT_GT(rounds, 10);
    EXPECT_LT(rounds, 1000);
}

TEST(TargetPathSteps, AreReadAsThePlayerReadsThem)
{
    struct sCase {
        const char* Path;
        bool FromRoot;
        const char* Names;  // joined by "|"
    } cases[] = {
        {"", false, ""},
        {"/", true, ""},
        {"a.b:c/d", false, "a|b|c|d"},
        {"/a/b.c:d", true, "a|b.c|d"},     // dots separate nothing after a slash
        {"a:..:b", false, "a|..|b"},       // ".." is a step of its own
        {"a:...:b", false, "a|...|b"},     // and dots after it are names
        {"a..b.c", false, "a..b.c"},
        {":::a:b", false, "a|b"},          // colons before a name are left out
        {"a/:/:b", false, "a|:|b"},        // ":/" keeps its colon
        {"a::", false, "a|"},              // a name left empty finds nothing
        {"a:", false, "a"},
        {".a", false, "|a"},
        {"a//b", false, "a||b"},
    };
    for (const sCase& c : cases) {
        sPathSteps steps = SplitTargetPath(c.Path);
        std::string names;
        for (size_t i = 0; i < steps.Names.size(); ++i)
            names += (i > 0 ? "|" : "") + steps.Names[i];
        EXPECT_EQ(steps.FromRoot, c.FromRoot) << c.Path;
        EXPECT_EQ(names, c.Names) << c.Path;
    }
    // A name longer than the player reads is read as several.
    EXPECT_EQ(SplitTargetPath(std::string(MaxPathName + 3, 'n')).Names.size(), 2u);
}

TEST_F(Scripts, VariablesWithPathsInEachVersion)
{
    struct sCase {
        int Version;
        const char* Name;
        const char* Value;
    } cases[] = {
        {6, "stars:d", "41"},          {6, "stars.d", "41"},       {6, "/stars:d", "41"},
        {6, "/:d", "40"},              {6, "stars/..:d", "40"},    {6, "::stars:d", "41"},
        {6, "stars::d", "41"},         {6, "stars:::d", ""},       {6, ".stars:d", ""},
        {6, ":d", ""},                 {6, "stars/o.p:q", "3"},    {6, "stars/o.p.q", "3"},
        {6, "/stars", "_level0.stars"}, {6, "stars/", "_level0.stars"}, {6, "STARS:D", "41"},
        {7, "STARS:D", "undefined"},   {7, "stars:D", "undefined"}, {7, "stars:d", "41"},
        {7, "this.stars.d", "41"},     {7, "_root.stars:d", "41"}, {7, "_parent:d", "undefined"},
        {6, "_global.g", "9"},         {6, "g", "9"},              {5, "_global.g", ""},  // _global came with version 6
    };
    for (const sCase& c : cases) {
        Load(static_cast<uint8_t>(c.Version));
        cMovieClip* stars = Root->ChildNamed("stars");
        ASSERT_NE(stars, nullptr);
        auto holder = std::make_shared<cObject>();
        holder->Set("q", cValue::Number(3), c.Version);
        stars->Variables->Set("o.p", cValue::Object(holder), c.Version);
        ASSERT_TRUE(Run(SetVar("d", PushInt(40)) + SetVar("stars:d", PushInt(41)) + SetVar("_global:g", PushInt(9))));
        EXPECT_EQ(Var(c.Name), c.Value) << c.Name << " in version " << c.Version;
    }
}

TEST_F(Scripts, SettingVariablesThroughPaths)
{
    cMovieClip* stars = Root->ChildNamed("stars");
    ASSERT_NE(stars, nullptr);
    // Slashes alone name no owner when setting: the name is set as it is.
    ASSERT_TRUE(Run(SetVar("stars/x", PushInt(5)) + SetVar(":y", PushInt(6)) + SetVar("nothing:z", PushInt(7)) +
                    SetVar("stars/..:w", PushInt(8))));
    EXPECT_EQ(ToString(Root->Variables->Get("stars/x", 6), 6), "5");
    EXPECT_EQ(Var("x", stars), "");
    EXPECT_EQ(Var("y"), "");  // an empty path before the name names no object
    EXPECT_EQ(Var("z"), "");
    EXPECT_EQ(Var("w"), "8");
}

TEST_F(Scripts, TargetsNamedByPaths)
{
    struct sCase {
        const char* Path;
        const char* Target;  // the _target of the clip the path names
    } cases[] = {
        {"stars", "/stars"},      {"/stars", "/stars"},     {"_root.stars", "/stars"}, {"_root/stars", "/stars"},
        {"::stars", "/stars"},    {"stars.", "/stars"},     {"/stars/", "/stars"},     {"stars/..", "/"},
        {"stars::", "undefined"}, {".stars", "undefined"}, {"this.stars", "undefined"}, {"stars//", "undefined"},
    };
    Load(7);
    for (const sCase& c : cases) {
        ASSERT_TRUE(Run(SetVar("target", PushString(c.Path) + PushInt(11) + Op(0x22))));  // GetProperty _target
        EXPECT_EQ(Var("target"), c.Target) << c.Path;
    }
}
