// Scripts that define and call functions, build objects from classes, look
// names up in with blocks and throw values; and the limits that stop
// hostile ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "tests/player/traced_movie.h"

namespace {

// Returns action bytes, not a result: both operands' bytes come first, so their values are on the
// stack when the add action runs. The same action serves numbers and text, as 3 and 4 give 7 and
// "caught " and "oops" give "caught oops".
std::string Add(const std::string& left, const std::string& right)
{
    return left + right + Op(0x47);
}

// The tests use this as a marker: the line shows that the script got to this point, and its place
// among the traced lines shows when.
std::string Say(const std::string& text)
{
    return Trace(PushString(text));
}

// The constructor is looked up by name while the script runs, so its definition has to come
// earlier in the same script.
std::string PrototypeOf(const std::string& constructor)
{
    return GetMember(GetVar(constructor), "prototype");
}

using ScriptFunctions = TracedMovie;

// DefineFunction2's flags.
constexpr uint16_t PreloadThis = 0x0001, SuppressThis = 0x0002, PreloadArguments = 0x0004, SuppressArguments = 0x0008;
constexpr uint16_t PreloadSuper = 0x0010;
constexpr uint16_t PreloadRoot = 0x0040, PreloadParent = 0x0080, PreloadGlobal = 0x0100;

}  // namespace

TEST_F(ScriptFunctions, DefineFunction2PreloadsRegistersInOrderAndKeepsParametersThere)
{
    // o.f(3, 4) with this, arguments, _root and _global preloaded into
    // registers 1 to 4 and the parameter a in register 5; b is a variable.
    std::string body = Trace(GetMember(PushRegister(1), "name")) + Trace(GetMember(PushRegister(2), "length")) +
                       Trace(PushRegister(3) + Op(0x45)) + Trace(PushRegister(4) + GetVar("_global") + Op(0x66)) +
                       Trace(Add(PushRegister(5), GetVar("b"))) + Trace(GetVar("a"));
    std::string script =
        SetVar("o", ObjectOf({{"name", PushString("o")}})) +
        SetMember(GetVar("o"), "f",
                  Function2("", 6, PreloadThis | PreloadArguments | PreloadRoot | PreloadGlobal,
                            {{5, "a"}, {0, "b"}}, body)) +
        Discard(CallMethod(GetVar("o"), "f", {PushInt(3), PushInt(4)}));
    EXPECT_EQ(RunScript("", script, 7), (tLines{"o", "2", "_level0", "true", "7", "undefined"}));
}

// The trace comes after the recursive call on purpose: if calls shared registers, the innermost
// call would have overwritten n and each level would print 0.
TEST_F(ScriptFunctions, EachCallHasItsOwnRegistersAndTheBlockKeepsItsFour)
{
    // function count(n /* r1 */) { if (n > 0) count(n - 1); trace(n) }
    std::string recurse = Discard(CallFunction("count", {PushRegister(1) + PushInt(1) + Op(0x0B)}));
    // The comparison n > 0 is negated, so the branch is taken when n is 0 or less and jumps over
    // the bytes of the recursive call. The offset must therefore equal the size of recurse
    // exactly. With n = 0 the jump goes straight to the trace.
    std::string body = PushRegister(1) + PushInt(0) + Op(0x67) + Op(0x12) +
                       Branch(0x9D, static_cast<int16_t>(recurse.size())) + recurse + Trace(PushRegister(1));
    // A function with no registers ignores them.
    std::string none =
        Function2("none", 0, 0, {}, Discard(PushInt(5) + StoreRegister(200)) + Trace(PushRegister(200)));
    // Storing to a register leaves the value on the stack, hence the Discard around it. The block
    // puts 9 in its register 1 before count uses a register 1 of its own, and must still read 9
    // afterwards.
    std::string script = Function2("count", 2, 0, {{1, "n"}}, body) + none +
                         Discard(PushInt(9) + StoreRegister(1)) + Discard(CallFunction("count", {PushInt(2)})) +
                         Trace(PushRegister(1)) + Discard(CallFunction("none", {}));
    EXPECT_EQ(RunScript("", script, 7),
              (tLines{"0", "1", "2", "9", "undefined"}));
}

TEST_F(ScriptFunctions, ThisIsTheObjectOfAMethodCallAndTheClipInFrameScripts)
{
    std::string script = SetVar("o", ObjectOf({{"name", PushString("o")}})) +
                         SetMember(GetVar("o"), "m", Function("", {}, Trace(GetVar("this.name")))) +
                         Discard(CallMethod(GetVar("o"), "m", {})) + Trace(GetVar("this") + Op(0x45)) +
                         // Functions see the variables of the clip they were defined in.
                         SetVar("seen", PushString("root's")) +
                         SetMember(GetVar("o"), "look", Function("", {}, Trace(GetVar("seen")))) +
                         Discard(CallMethod(GetVar("o"), "look", {}));
    EXPECT_EQ(RunScript("", script, 6), (tLines{"o", "_level0", "root's"}));
}

TEST_F(ScriptFunctions, ClassesInheritThroughExtendsAndReachTheirSuperclasses)
{
    // A <- B <- C: each constructor calls super() and traces its name; each
    // who() adds its name to super.who(). C keeps super in register 1.
    auto who = [](const std::string& name, const std::string& super) {
        // The parameter super holds the actions that push the superclass reference, and an empty
        // string marks the base class. The call is made while the method runs, so c.who() goes
        // down to A first and the names join on the way back as "C>B>A".
        return Function("", {}, Return(super.empty() ? PushString(name)
                                                     : Add(PushString(name + ">"), CallMethod(super, "who", {}))));
    };
    // Order matters here. The functions must exist before the extends actions, which take the
    // subclass and then the superclass. These give the subclass a new prototype, so who has to be
    // added afterwards or it would stay behind on the old one. A method call with an empty name
    // calls the function itself.
    std::string classes =
        Function("A", {}, Say("A")) + Function("B", {}, Discard(CallMethod(GetVar("super"), "", {})) + Say("B")) +
        Function2("C", 2, PreloadSuper, {}, Discard(CallMethod(PushRegister(1), "", {})) + Say("C")) +
        GetVar("B") + GetVar("A") + Op(0x69) + GetVar("C") + GetVar("B") + Op(0x69) +
        SetMember(PrototypeOf("A"), "who", who("A", "")) +
        SetMember(PrototypeOf("B"), "who", who("B", GetVar("super"))) +
        SetMember(PrototypeOf("C"), "who", who("C", GetVar("super")));
    std::string uses =
        SetVar("c", NewObject("C", {})) + Trace(CallMethod(GetVar("c"), "who", {})) +
        Trace(GetVar("c") + GetVar("A") + Op(0x54)) + Trace(GetVar("c") + GetVar("C") + Op(0x54)) +
        Trace(NewObject("A", {}) + GetVar("C") + Op(0x54)) +
        // new maker.kind() and casts.
        SetVar("maker", ObjectOf({{"kind", GetVar("A")}})) +
        Trace(NewMethod(GetVar("maker"), "kind", {}) + GetVar("A") + Op(0x54)) +
        Trace(GetVar("C") + NewObject("B", {}) + Op(0x2B)) + Trace(GetVar("A") + GetVar("c") + Op(0x2B) + Op(0x44));
    // Constructors trace too, and they run before the trace that surrounds them. Creating C prints
    // A, B, C; the "A" before "false" and the one before the next "true" come from the two new A
    // objects; "A", "B" before "null" come from the new B, which is no C and so fails the cast.
    EXPECT_EQ(RunScript("", classes + uses, 7),
              (tLines{"A", "B", "C", "C>B>A", "true", "true", "A", "false", "A", "true", "A", "B", "null", "object"}));
}

TEST_F(ScriptFunctions, ASuperValueKeepsItsCallAfterTheCallEnds)
{
    // B extends A; B's method keep() stores super in "kept". Later, kept
    // converts through A's methods on the object keep() ran on, and calling
    // kept runs A on that object.
    std::string classes =
        Function("A", {}, Trace(Add(PushString("A on "), GetMember(GetVar("this"), "name")))) +
        Function("B", {}, "") + GetVar("B") + GetVar("A") + Op(0x69) +
        SetMember(PrototypeOf("A"), "toString",
                  Function("", {}, Return(Add(PushString("text of "), GetMember(GetVar("this"), "name"))))) +
        SetMember(PrototypeOf("B"), "keep", Function("", {}, SetVar("kept", GetVar("super"))));
    std::string uses = SetVar("b", NewObject("B", {})) + SetMember(GetVar("b"), "name", PushString("b")) +
                       Discard(CallMethod(GetVar("b"), "keep", {})) + Trace(GetVar("kept")) +
                       Discard(CallMethod(GetVar("kept"), "", {}));
    EXPECT_EQ(RunScript("", classes + uses, 7), (tLines{"text of b", "A on b"}));
}

TEST_F(ScriptFunctions, PrototypesAndInstancesKnowTheirConstructor)
{
    // A function's prototype has a hidden "constructor"; instances have
    // one of their own only before version 7.
    std::string script = Function("K", {}, "") + SetVar("made", NewObject("K", {})) +
                         Trace(GetMember(PrototypeOf("K"), "constructor") + GetVar("K") + Op(0x66)) +
                         Trace(GetMember(GetVar("made"), "constructor") + GetVar("K") + Op(0x66)) +
                         Trace(CallMethod(GetVar("made"), "hasOwnProperty", {PushString("constructor")}));
    // The second trace is true in both versions, because a lookup on the instance goes on to its
    // prototype. Just hasOwnProperty can tell whether the instance holds a constructor itself.
    EXPECT_EQ(RunScript("", script, 7), (tLines{"true", "true", "false"}));
    Lines.clear();
    EXPECT_EQ(RunScript("", script, 6), (tLines{"true", "true", "true"}));
}

// new of a name that holds no function, or of an object's member that is
// none, makes nothing: the result is undefined, in every version.
TEST_F(ScriptFunctions, NewOfWhatIsNoFunctionMakesNothing)
{
    std::string script = SetVar("o", ObjectOf({{"n", PushInt(3)}})) + Trace(NewObject("missing", {}) + Op(0x44)) +
                         Trace(NewObject("o", {}) + Op(0x44)) + Trace(NewMethod(GetVar("o"), "n", {}) + Op(0x44)) +
                         Trace(NewObject("Object", {}) + Op(0x44));
    for (uint8_t version : {5, 6, 7}) {
        SCOPED_TRACE(version);
        Lines.clear();
        EXPECT_EQ(RunScript("", script, version), (tLines{"undefined", "undefined", "undefined", "object"}));
    }
}

TEST_F(ScriptFunctions, WithLooksNamesUpInItsObjectFirst)
{
    // Assignment follows the same search as reading: x exists in o and becomes 5 there, while z
    // does not, so it is created outside o. That is why z reads 3 and o.z is undefined.
    std::string script = SetVar("o", ObjectOf({{"x", PushInt(1)}, {"y", PushString("why")}})) +
                         With(GetVar("o"), SetVar("x", PushInt(5)) + Trace(GetVar("y")) + SetVar("z", PushInt(3))) +
                         Trace(GetVar("o.x")) + Trace(GetVar("z")) + Trace(GetVar("o.z")) +
                         // A with on no object skips its block.
                         With(GetVar("nothing"), Say("skipped")) + Say("after");
    EXPECT_EQ(RunScript("", script, 7), (tLines{"why", "5", "3", "undefined", "after"}));
}

TEST_F(ScriptFunctions, AnAssignmentInAWithBlockSetsOnlyAnOwnName)
{
    // o has b of its own and inherits a: assigning a sets the clip's a.
    std::string script = SetVar("o", ObjectOf({{"b", PushInt(1)}})) +
                         SetMember(GetVar("o"), "__proto__", ObjectOf({{"a", PushInt(4)}})) +
                         With(GetVar("o"), Trace(GetVar("a")) + SetVar("a", PushInt(5)) + SetVar("b", PushInt(2))) +
                         Trace(GetMember(GetVar("o"), "a")) + Trace(GetMember(GetVar("o"), "b")) + Trace(GetVar("a"));
    for (uint8_t version : {5, 6, 8}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(RunScript("", script, version), (tLines{"4", "4", "2", "5"}));
    }
}

TEST_F(ScriptFunctions, ABranchRightAfterAWithBlockStillHasItsObject)
{
    // The block counts its passes and leaves "n < 2" on the stack; the If
    // right after it branches back into it, and the object stays in scope.
    std::string body = Trace(GetVar("x")) + SetVar("n", GetVar("n") + Op(0x50)) + GetVar("n") + PushInt(2) +
                       Op(0x48);
    std::string back = Branch(0x9D, static_cast<int16_t>(-static_cast<int>(body.size()) - 5));
    std::string script = SetVar("x", PushString("root")) + SetVar("n", PushInt(0)) +
                         SetVar("o", ObjectOf({{"x", PushString("o")}})) + With(GetVar("o"), body) + back +
                         Trace(GetVar("x"));
    EXPECT_EQ(RunScript("", script, 7), (tLines{"o", "o", "root"}));
}

TEST_F(ScriptFunctions, SuperConvertsThroughTheMethodsAboveWithTheCallersThis)
{
    // o.m() sees "super" start at base, two prototypes up from o.
    std::string script =
        SetVar("base", ObjectOf({})) +
        SetMember(GetVar("base"), "toString",
                  Function("", {}, Return(Add(PushString("base of "), GetMember(GetVar("this"), "name"))))) +
        SetVar("middle", ObjectOf({})) + SetMember(GetVar("middle"), "__proto__", GetVar("base")) +
        SetVar("o", ObjectOf({{"name", PushString("o")}})) + SetMember(GetVar("o"), "__proto__", GetVar("middle")) +
        SetMember(GetVar("o"), "m", Function("", {}, Trace(GetVar("super")))) +
        Discard(CallMethod(GetVar("o"), "m", {}));
    EXPECT_EQ(RunScript("", script, 7), (tLines{"base of o"}));
}

TEST_F(ScriptFunctions, Version4MoviesSeeNoGlobalObjects)
{
    std::string script = Trace(GetVar("Math")) + Trace(GetVar("Infinity")) + SetVar("Math", PushString("mine")) +
                         Trace(GetVar("Math"));
    EXPECT_EQ(RunScript("", script, 4), (tLines{"undefined", "undefined", "mine"}));
    EXPECT_EQ(RunScript("", script, 5), (tLines{"[object Object]", "Infinity", "mine"}));
}

TEST_F(ScriptFunctions, ArgumentsKnowTheCalledAndTheCallingFunction)
{
    auto same = [](const std::string& left, const std::string& right) { return Trace(left + right + Op(0x66)); };
    std::string child = Function("child", {},
                                 Trace(GetMember(GetVar("arguments"), "caller") + Op(0x44)) +
                                     same(GetMember(GetVar("arguments"), "callee"), GetVar("child")) +
                                     same(GetMember(GetVar("arguments"), "constructor"), GetVar("Array")));
    std::string parent = Function("parent", {}, same(CallFunction("caller", {}), GetVar("parent")));
    std::string caller = Function("caller", {}, Return(GetMember(GetVar("arguments"), "caller")));
    for (uint8_t version : {5, 6, 7}) {
        SCOPED_TRACE(version);
        // From a frame script the caller is null; from a function, that function.
        EXPECT_EQ(RunScript("", child + parent + caller + Discard(CallFunction("child", {})) +
                                    Discard(CallFunction("parent", {})),
                            version),
                  (tLines{"null", "true", "true", "true"}));
    }
}

TEST_F(ScriptFunctions, ArraysThePlayerMakesCarryTheMarksOfNew)
{
    // "arguments" is made as new Array() makes an array: it names Array as
    // the function that made it where new does. An array literal has Array
    // as its constructor alone.
    auto marks = [](const std::string& array) {
        return SetVar("a", array) + Trace(GetMember(GetVar("a"), "__constructor__") + GetVar("Array") + Op(0x66)) +
               Trace(GetMember(GetVar("a"), "constructor") + GetVar("Array") + Op(0x66));
    };
    std::string made = Function("made", {}, Return(GetVar("arguments")));
    for (uint8_t version : {5, 6, 7}) {
        SCOPED_TRACE(version);
        tLines fromNew = RunScript("", marks(NewObject("Array", {})), version);
        EXPECT_EQ(RunScript("", marks(PushInt(0) + Op(0x42)), version), (tLines{"false", "true"}));
        EXPECT_EQ(RunScript("", made + marks(CallFunction("made", {})), version), fromNew);
    }
}

TEST_F(ScriptFunctions, ThrownValuesReachTheNearestCatchAndFinallyRuns)
{
    struct sCase {
        const char* What;
        std::string Script;
        tLines Expected;
    };
    std::string thrower = Function("thrower", {"v"}, Throw(GetVar("v")));
    sTryBlock acrossCall;
    acrossCall.Body = Say("before") + Discard(CallFunction("thrower", {PushString("oops")})) + Say("not reached");
    acrossCall.HasCatch = true;
    acrossCall.CatchName = "e";
    acrossCall.Catch = Trace(Add(PushString("caught "), GetVar("e")));
    acrossCall.HasFinally = true;
    acrossCall.Finally = Say("finally");
    sTryBlock returning;
    returning.Body = Return(PushString("r"));
    returning.HasFinally = true;
    returning.Finally = Say("cleanup");
    sTryBlock inner;
    inner.Body = Throw(PushInt(1));
    inner.HasFinally = true;
    inner.Finally = Say("inner finally");
    sTryBlock outer;
    outer.Body = Try(inner) + Say("not reached");
    outer.HasCatch = true;
    outer.CatchRegister = 2;
    outer.Catch = Trace(Add(PushString("outer "), PushRegister(2)));
    // o's toString is a property whose getter throws: trace shows the text
    // of an object without toString, then the throw goes on; an addition
    // that throws pushes nothing, so its trace never runs.
    const std::string throwingText =
        SetVar("o", NewObject("Object", {})) +
        Discard(CallMethod(GetVar("o"), "addProperty",
                       {PushString("toString"), Function("", {}, Throw(PushString("getter"))), OpWith(0x96, std::string(1, '\x02'))}));
    sTryBlock traced;
    traced.Body = Trace(GetVar("o")) + Say("not reached");
    traced.HasCatch = true;
    traced.CatchName = "e";
    traced.Catch = Trace(Add(PushString("caught "), GetVar("e")));
    sTryBlock added = traced;
    added.Body = Trace(Add(PushString("o is "), GetVar("o")));
    const sCase cases[] = {
        {"a getter that throws inside trace", throwingText + Try(traced), {"[type Object]", "caught getter"}},
        {"a getter that throws inside an addition", throwingText + Try(added), {"caught getter"}},
        {"thrown in a called function", thrower + Try(acrossCall) + Say("after"),
         {"before", "caught oops", "finally", "after"}},
        {"finally on return", Function("f", {}, Try(returning)) + Trace(CallFunction("f", {})), {"cleanup", "r"}},
        {"through a finally into a register",
         Try(outer) + Say("after"),
         {"inner finally", "outer 1", "after"}},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.What);
        EXPECT_EQ(RunScript("", test.Script, 7), test.Expected);
    }
}

TEST_F(ScriptFunctions, TryBlocksAreLaidOutByTheirFlagsAndRunOnAfterTheirEnd)
{
    // A Try action as it is written, with no jump after the try block; the
    // value that reaches the enclosing catch block is traced.
    auto rawTry = [](uint8_t flags, const std::string& body, const std::string& handler, const std::string& last) {
        std::string data = std::string(1, static_cast<char>(flags)) + U16Bytes(static_cast<uint16_t>(body.size())) +
                           U16Bytes(static_cast<uint16_t>(handler.size())) +
                           U16Bytes(static_cast<uint16_t>(last.size())) + Text("e");
        return OpWith(0x8F, data) + body + handler + last;
    };
    auto caught = [](const std::string& inner) {
        sTryBlock outer;
        outer.Body = inner;
        outer.HasCatch = true;
        outer.CatchName = "e";
        outer.Catch = Trace(Add(PushString("caught "), GetVar("e")));
        return Try(outer);
    };
    const std::string throws = Throw(PushString("try")), catchThrows = Throw(PushString("catch")),
                      finallyThrows = Throw(PushString("finally"));
    struct sCase {
        const char* What;
        std::string Script;
        tLines Expected;
    };
    const sCase cases[] = {
        {"catch and finally", caught(rawTry(0x03, throws, catchThrows, finallyThrows)), {"caught finally"}},
        {"catch only", caught(rawTry(0x01, throws, catchThrows, finallyThrows)), {"caught catch"}},
        // Without a catch block the finally block starts where the try block ends.
        {"finally only", caught(rawTry(0x02, throws, catchThrows, finallyThrows)), {"caught catch"}},
        {"neither", caught(rawTry(0x00, throws, catchThrows, finallyThrows)), {"caught try"}},
        {"a try block that runs off its end",
         rawTry(0x01, Say("body"), Trace(Add(PushString("then "), GetVar("e"))), "") + Say("after"),
         {"body", "then undefined", "after"}},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.What);
        EXPECT_EQ(RunScript("", test.Script, 7), test.Expected);
    }
}

TEST_F(ScriptFunctions, AnUncaughtThrowStopsOnlyItsScript)
{
    // The throw sits between two traces in one action block, and the second frame has a block of
    // its own, so a missing "b" and a present "next frame" show how far the stop reaches.
    Load(DoAction(Say("a") + Throw(PushString("bad")) + Say("b")) + ShowFrame() + DoAction(Say("next frame")) +
             ShowFrame(),
         7);
    tLines lines = Play(2);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "a");
    // The middle line is the report of the uncaught value; just its mention of the value is
    // checked, so its wording may change.
    EXPECT_NE(lines[1].find("bad"), std::string::npos);
    EXPECT_EQ(lines[2], "next frame");
}

TEST_F(ScriptFunctions, TheBlocksOfAFrameShareTheirStack)
{
    // The first block leaves a value that the second traces; the next
    // frame starts with an empty stack.
    Load(DoAction(PushString("left") + PushString("for the next frame")) + DoAction(Op(0x26)) + ShowFrame() +
             DoAction(Op(0x26)) + ShowFrame(),
         7);
    EXPECT_EQ(Play(2), (tLines{"for the next frame", "undefined"}));
}

TEST_F(ScriptFunctions, ObjectsInCyclesGoWithTheMovie)
{
    // o.self = o, and a function kept among the variables it closes over.
    std::string outer =
        Function("outer", {}, Function("inner", {}, "") + SetMember(GetVar("o"), "kept", GetVar("inner")));
    RunScript("",
              SetVar("o", ObjectOf({})) + SetMember(GetVar("o"), "self", GetVar("o")) + outer +
                  Discard(CallFunction("outer", {})),
              7);
    // Weak pointers watch the objects without keeping them alive. The temporaries used to reach
    // the function are gone once its statement ends.
    cValue o = Player.Root()->Variables->Get("o", 7);
    ASSERT_TRUE(o.Is(eValueKind::Object));
    std::weak_ptr<cObject> object = o.AsObject();
    std::weak_ptr<cObject> function = o.AsObject()->Get("kept", 7).AsObject();
    // An empty weak pointer also counts as expired, so without this check the last expectation
    // would pass even if the function had never been stored.
    ASSERT_FALSE(function.expired());
    // Drop the test's own reference before unloading; if it still held the object, the object
    // would outlive the movie.
    o = cValue();
    Player.Unload();
    EXPECT_TRUE(object.expired());
    EXPECT_TRUE(function.expired());
}

TEST_F(ScriptFunctions, HostileNestingIsStopped)
{
    std::string withs = Say("reached");
    // Built from the inside out. The inclusive bound makes one block more than MaxScopeDepth. The
    // object must exist, since a with on nothing skips its block and would hide the marker for the
    // wrong reason.
    for (size_t i = 0; i <= MaxScopeDepth; ++i)
        withs = With(GetVar("this"), withs);
    std::string tries = Say("reached");
    for (int i = 0; i < 300; ++i) {
        sTryBlock block;
        block.Body = tries;
        block.HasFinally = true;
        tries = Try(block);
    }
    // Functions defined inside functions, each called at once.
    std::string closures = Say("reached");
    // Each function is called through an empty method name as soon as it is made, so its scope
    // lies inside that of the function around it.
    for (size_t i = 0; i <= MaxScopeDepth; ++i)
        closures = Discard(CallMethod(Function("", {}, closures), "", {}));
    // Frame 1 calls itself.
    std::string call = PushInt(1) + OpWith(0x9E, "") + Say("reached");
    // Both checks are needed: a script that failed for another reason would also miss the marker,
    // and the message shows that the nesting limit stopped it.
    for (const std::string& script : {withs, tries, closures, call}) {
        tLines lines = RunScript("", script, 7);
        EXPECT_FALSE(Mentions(lines, "reached"));
        EXPECT_TRUE(Mentions(lines, "too deeply"));
    }
}

TEST_F(ScriptFunctions, ABranchOutOfABlockEndsThatBlockOnly)
{
    // Each branch leaves the block it is in, forwards past its end or
    // backwards before its start, from the body or from a with block in it.
    struct sCase {
        const char* what;
        int16_t offset;
        bool inWith;
    };
    const sCase cases[] = {
        {"forwards", 100, false},
        {"backwards", -30000, false},
        {"forwards from a with block", 100, true},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string leave = c.inWith ? With(GetVar("_root"), Branch(0x99, c.offset)) : Branch(0x99, c.offset);
        std::string body = Say("in f") + leave + Say("after the branch") + Return(PushString("returned"));
        // The function returns undefined and its caller goes on; the frame
        // script, branching so itself, ends there.
        std::string script = Function("f", {}, body) + Trace(CallFunction("f", {})) + Say("caller goes on") + leave +
                             Say("after the script's branch");
        for (uint8_t version : {5, 7})
            EXPECT_EQ(RunScript("", script, version), (tLines{"in f", "undefined", "caller goes on"}));
    }
}

TEST_F(ScriptFunctions, AFunctionCalledByNameRunsOnTheScopeThatHasIt)
{
    // function test() { var x = "local"; var bare = function () { trace(this.x) };
    //                   bare(); with (o) { bare(); inO() } }
    // with o = { x: "o", inO: function () { trace(this.x) } } and x = "clip".
    std::string showX = Function("", {}, Trace(GetMember(GetVar("this"), "x")));
    std::string local = PushString("x") + PushString("local") + Op(0x3C) + PushString("bare") + showX + Op(0x3C);
    std::string body = local + Discard(CallFunction("bare", {})) +
                       With(GetVar("o"), Discard(CallFunction("bare", {})) + Discard(CallFunction("inO", {}))) +
                       Discard(CallFunction("atTop", {}));
    std::string script = SetVar("x", PushString("clip")) + SetVar("o", ObjectOf({{"x", PushString("o")}})) +
                         SetMember(GetVar("o"), "inO", showX) + SetVar("atTop", showX) + Function("test", {}, body) +
                         Discard(CallFunction("test", {}));
    for (uint8_t version : {5, 6, 8}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(RunScript("", script, version), (tLines{"local", "local", "o", "clip"}));
    }
}

TEST_F(ScriptFunctions, AFunctionCalledByAPathRunsOnTheObjectThePathLeadsTo)
{
    // o.m.f and a variable of the root named "o.m.f" itself: the path wins.
    std::string showX = Function("", {}, Trace(GetMember(GetVar("this"), "x")));
    std::string script = SetVar("x", PushString("clip")) + SetVar("o", ObjectOf({{"x", PushString("o")}})) +
                         SetMember(GetVar("o"), "m", ObjectOf({{"x", PushString("m")}})) +
                         SetMember(GetMember(GetVar("o"), "m"), "f", showX) + SetMember(GetVar("o"), "f", showX) +
                         SetMember(GetVar("this"), "o.m.f", Function("", {}, Say("the variable"))) +
                         Discard(CallFunction("o.m.f", {})) + Discard(CallFunction("_root.o.f", {})) +
                         Discard(CallFunction("/:o.f", {}));
    for (uint8_t version : {5, 6, 8}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(RunScript("", script, version), (tLines{"m", "o", "o"}));
    }
}

TEST_F(ScriptFunctions, DefineFunction2RegisterCountsAndFlagsThatContradict)
{
    // A function stores "hi" in registers 0 to 4 and shows them; then, with
    // registers of its own, what registers 1 and 2 hold and what "this" is.
    std::string stores;
    std::string shows;
    for (uint8_t index = 0; index < 5; ++index) {
        stores += StoreRegister(index);
        shows += Trace(PushRegister(index));
    }
    auto storing = [&](uint8_t count) {
        return Function2("f", count, 0, {}, PushString("hi") + stores + shows) + Discard(CallFunction("f", {}));
    };
    auto preloading = [&](uint16_t flags) {
        return Function2("g", 3, flags, {}, Trace(PushRegister(1) + Op(0x44)) + Trace(PushRegister(2) + Op(0x44)) +
                                                Trace(GetVar("this") + Op(0x44))) +
               Discard(CallFunction("g", {}));
    };
    struct sCase {
        const char* what;
        std::string script;
        tLines lines;
    };
    const sCase cases[] = {
        {"no registers: the four of every block", storing(0), {"hi", "hi", "hi", "hi", "undefined"}},
        {"two registers", storing(2), {"hi", "hi", "undefined", "undefined", "undefined"}},
        {"this preloaded", preloading(PreloadThis), {"movieclip", "undefined", "movieclip"}},
        {"this preloaded and suppressed", preloading(PreloadThis | SuppressThis),
         {"undefined", "undefined", "movieclip"}},
        {"arguments preloaded and suppressed, this preloaded",
         preloading(PreloadThis | PreloadArguments | SuppressArguments), {"movieclip", "undefined", "movieclip"}},
        {"_root and _global", preloading(PreloadRoot | PreloadGlobal), {"movieclip", "object", "movieclip"}},
        {"_parent of the root takes no register: _global moves into it",
         preloading(PreloadParent | PreloadGlobal), {"object", "undefined", "movieclip"}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunScript("", c.script, 7), c.lines);
    }
}

TEST_F(ScriptFunctions, CallAndApplyGiveThisAsItIsAndReadListsByLength)
{
    // f = function () { trace(this); trace(arguments.length + ":" + arguments.join("+")) }
    std::string body = Trace(GetVar("this")) +
                       Trace(Add(Add(GetMember(GetVar("arguments"), "length"), PushString(":")),
                                 CallMethod(GetVar("arguments"), "join", {PushString("+")})));
    std::string setup = SetVar("f", Function("", {}, body)) + SetVar("o", ObjectOf({{"name", PushString("o")}})) +
                        SetVar("list", ObjectOf({{"0", PushString("a")}, {"1", PushString("b")},
                                                 {"length", PushInt(2)}}));
    struct sCase {
        const char* what;
        std::string call;
        tLines lines;
    };
    const sCase cases[] = {
        {"apply without arguments", CallMethod(GetVar("f"), "apply", {}), {"undefined", "0:"}},
        {"apply on a number", CallMethod(GetVar("f"), "apply", {PushInt(5), GetVar("list")}), {"5", "2:a+b"}},
        {"call on a text", CallMethod(GetVar("f"), "call", {PushString("x"), PushInt(1)}), {"x", "1:1"}},
        {"apply with a number as its list", CallMethod(GetVar("f"), "apply", {GetVar("o"), PushInt(3)}),
         {"[object Object]", "0:"}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunScript("", setup + Discard(c.call), 7), c.lines);
    }
}
