// Properties of script objects: the flags ASSetPropFlags sets, versions
// that hide properties from older movies, and accessors, watchers and
// __resolve that call one another without end, which must stop at the
// call depth or their per-property bound and leave the movie running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "player/actions/interpreter.h"
#include "tests/player/traced_movie.h"

namespace {

// The result is again a run of actions that leaves one value, so it can stand wherever a value or
// a computed name is expected, as in Increment and nextName.
std::string Add(const std::string& left, const std::string& right)
{
    return left + right + Op(0x47);
}

// A push of null is its type byte alone, with no data after it. It serves as the setter argument
// of addProperty, for a property that has just a getter.
std::string PushNull()
{
    return OpWith(0x96, std::string(1, '\x02'));
}

// Tells a hidden property from a visible one: the test value is text, so the answer is "string"
// when it can be seen and "undefined" when not.
std::string TypeOf(const std::string& value)
{
    return value + Op(0x44);
}

// object[name], name pushed by actions.
std::string GetDynamic(const std::string& object, const std::string& name)
{
    // Unlike GetMember, which takes the name as text, this takes actions that compute it, so a
    // name built from k uses the value k has at that moment.
    return object + name + Op(0x4E);
}

std::string SetDynamic(const std::string& object, const std::string& name, const std::string& value)
{
    return object + name + value + Op(0x4F);
}

// The variable must already hold a number. Inside a function it is not declared as a local, so the
// count is kept outside the call and adds up across nested calls.
std::string Increment(const std::string& variable)
{
    return SetVar(variable, Add(GetVar(variable), PushInt(1)));
}

// o = { a: "1" }, then ASSetPropFlags(o, "a", set, clear).
std::string FlaggedObject(int set, int clear)
{
    return SetVar("o", PushString("a") + PushString("1") + PushInt(1) + Op(0x43)) +
           Discard(CallFunction("ASSetPropFlags", {GetVar("o"), PushString("a"), PushInt(set), PushInt(clear)}));
}

using ScriptProperties = TracedMovie;

}  // namespace

TEST_F(ScriptProperties, FlagsKeepPropertiesFromAssignmentDeletionAndEnumeration)
{
    const std::string assign = SetMember(GetVar("o"), "a", PushString("2")) + Trace(GetMember(GetVar("o"), "a"));
    // Traces the result of the delete first and then the property, so a refused delete must both
    // report false and leave "1" in place.
    const std::string remove = Trace(GetVar("o") + PushString("a") + Op(0x3A)) + Trace(GetMember(GetVar("o"), "a"));
    const std::string enumerable = Trace(CallMethod(GetVar("o"), "isPropertyEnumerable", {PushString("a")})) +
                                   Trace(CallMethod(GetVar("o"), "hasOwnProperty", {PushString("a")}));
    // The rows show bit 1 hiding the property from enumeration, bit 2 refusing deletion and bit 4
    // refusing assignment, each without the others' effects being tested. With flag 1,
    // hasOwnProperty is still true: the property is there, just not listed.
    const struct {
        int Set, Clear;
        std::string Script;
        tLines Expected;
    } cases[] = {
        {0, 0, assign, {"2"}},
        {4, 0, assign, {"1"}},
        {0, 7, assign, {"2"}},
        {0, 0, remove, {"true", "undefined"}},
        {2, 0, remove, {"false", "1"}},
        {0, 0, enumerable, {"true", "true"}},
        {1, 0, enumerable, {"false", "true"}},
        {0, 1, enumerable, {"true", "true"}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(RunScript("", FlaggedObject(test.Set, test.Clear) + test.Script, 7), test.Expected)
            << "set " << test.Set << ", clear " << test.Clear;
    }
}

TEST_F(ScriptProperties, VersionFlagsHideAPropertyFromOlderMoviesOnly)
{
    const struct {
        int Flag;
        uint8_t Version;
        const char* Type;
    } cases[] = {
        {0x80, 5, "undefined"},  {0x80, 6, "string"},     {0x400, 6, "undefined"}, {0x400, 7, "string"},
        {0x1000, 7, "undefined"}, {0x1000, 8, "string"},  {0x2000, 8, "undefined"}, {0x2000, 9, "string"},
        {0x4000, 9, "undefined"}, {0x4000, 10, "string"}, {0x100, 5, "string"},     {0x800, 5, "string"},
        {0x100, 6, "undefined"}, {0x100, 7, "string"},
    };
    for (const auto& test : cases) {
        std::string script = FlaggedObject(test.Flag, 0) + Trace(TypeOf(GetMember(GetVar("o"), "a")));
        EXPECT_EQ(RunScript("", script, test.Version), tLines{test.Type})
            << "flag " << test.Flag << " in version " << int(test.Version);
    }
}

// An assignment to a property its version does not see writes over it,
// shown; but version 6 writes the value of a property of version 7 on and
// leaves it hidden until its flags are cleared.
TEST_F(ScriptProperties, AnAssignmentInVersion6LeavesAPropertyOfVersion7Hidden)
{
    const struct {
        int Flag;
        uint8_t Version;
        tLines Expected;  // the member after the assignment, then once its flags are cleared
    } cases[] = {
        {0x400, 6, {"undefined", "new"}}, {0x1000, 6, {"new", "new"}}, {0x80, 5, {"new", "new"}},
        {0x400, 5, {"new", "new"}},       {0x1000, 7, {"new", "new"}},
    };
    const std::string assign = SetMember(GetVar("o"), "a", PushString("new"));
    const std::string shown = Trace(GetMember(GetVar("o"), "a"));
    const std::string cleared =
        Discard(CallFunction("ASSetPropFlags", {GetVar("o"), PushString("a"), PushInt(0), PushInt(0x7FFF)}));
    for (const auto& test : cases) {
        std::string script = FlaggedObject(test.Flag, 0) + assign + shown + cleared + shown;
        EXPECT_EQ(RunScript("", script, test.Version), test.Expected)
            << "flag " << test.Flag << " in version " << int(test.Version);
    }
}

TEST_F(ScriptProperties, NamesToFlagComeAsTextNumberArrayOrNull)
{
    // o = { 5: "5", a: "a", b: "b" } made read-only by the names given, then
    // each assigned anew: those flagged keep their values.
    const std::string object = SetVar("o", PushString("5") + PushString("5") + PushString("a") + PushString("a") +
                                               PushString("b") + PushString("b") + PushInt(3) + Op(0x43));
    std::string assignAll, traceAll;
    for (const char* name : {"5", "a", "b"}) {
        assignAll += SetMember(GetVar("o"), name, PushString("new"));
        traceAll += Trace(GetMember(GetVar("o"), name));
    }
    const struct {
        std::string Names;
        tLines Expected;
    } cases[] = {
        {PushInt(5), {"5", "new", "new"}},
        {PushString("a,b"), {"new", "a", "b"}},
        {PushString("5,a"), {"5", "a", "new"}},
        {PushString("b") + PushString("5") + PushInt(2) + Op(0x42), {"5", "new", "b"}},
        {PushNull(), {"5", "a", "b"}},
        {PushUndefined(), {"new", "new", "new"}},
    };
    for (const auto& test : cases) {
        std::string flag = Discard(CallFunction("ASSetPropFlags", {GetVar("o"), test.Names, PushInt(4), PushInt(0)}));
        EXPECT_EQ(RunScript("", object + flag + assignAll + traceAll, 7), test.Expected)
            << "case " << &test - cases;
    }
}

TEST_F(ScriptProperties, ObjectMethodsAboutPropertiesArriveInVersion6UnlessUnhidden)
{
    const std::string unhide = Discard(CallFunction(
        "ASSetPropFlags", {GetMember(GetVar("Object"), "prototype"), PushNull(), PushInt(0), PushInt(0x80)}));
    for (const char* method :
         {"addProperty", "watch", "unwatch", "hasOwnProperty", "isPropertyEnumerable", "isPrototypeOf"}) {
        const std::string type = Trace(TypeOf(GetMember(PushInt(0) + Op(0x43), method)));
        EXPECT_EQ(RunScript("", type, 5), tLines{"undefined"}) << method;
        EXPECT_EQ(RunScript("", unhide + type, 5), tLines{"function"}) << method;
        EXPECT_EQ(RunScript("", type, 6), tLines{"function"}) << method;
    }
}

TEST_F(ScriptProperties, ForInVisitsAClipsChildrenLowestDepthFirstThenItsVariables)
{
    const std::string setup = Discard(CallFunction("createEmptyMovieClip", {PushString("b"), PushInt(2)})) +
                              Discard(CallFunction("createEmptyMovieClip", {PushString("a"), PushInt(1)})) +
                              SetVar("v", PushInt(1)) + SetVar("w", PushInt(2));
    std::string visit = GetVar("this") + Op(0x55);
    for (int i = 0; i < 6; ++i)
        visit += Trace("");
    // The first movie's own variable "$version" is its oldest.
    EXPECT_EQ(RunScript("", setup + visit, 6), (tLines{"a", "b", "w", "v", "$version", "null"}));
}

TEST_F(ScriptProperties, DeleteByNameTakesItFromTheFirstScopeHavingIt)
{
    const std::string deleteA = Trace(PushString("a") + Op(0x3B)) + Trace(GetVar("a"));
    const std::string global = SetVar("_global.a", PushString("global"));
    const std::string root = SetVar("a", PushString("root"));
    const struct {
        std::string Script;
        tLines Expected;
    } cases[] = {
        {global + deleteA, {"true", "undefined"}},
        {global + root + deleteA, {"true", "global"}},
        {root + FlaggedObject(0, 0) + With(GetVar("o"), deleteA), {"true", "root"}},
        // One that may not be deleted stops the search.
        {root + FlaggedObject(2, 0) + With(GetVar("o"), deleteA), {"false", "1"}},
        {deleteA, {"false", "undefined"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(RunScript("", test.Script, 6), test.Expected) << "case " << &test - cases;
}

TEST_F(ScriptProperties, AFunctionsLocalProtoIsLookedUpInItsScope)
{
    // function f() { var __proto__ = { a: "proto" }; return a; } with a root a.
    const std::string local = PushString("__proto__") + PushString("a") + PushString("proto") + PushInt(1) +
                              Op(0x43) + Op(0x3C);
    const std::string script = SetVar("a", PushString("root")) + Function("f", {}, local + Return(GetVar("a"))) +
                               Trace(CallFunction("f", {})) + Trace(GetVar("a"));
    for (uint8_t version : {6, 7})
        EXPECT_EQ(RunScript("", script, version), (tLines{"proto", "root"})) << int(version);
}

TEST_F(ScriptProperties, AWatcherHearsOfAccessorsAddedToItsNameAndStaysWithThem)
{
    // The watcher traces the old value and returns "watched"; the setter
    // traces what it is given.
    const std::string functions =
        Function("w", {"name", "old", "value"}, Trace(GetVar("old")) + Return(PushString("watched"))) +
        Function("g", {}, Return(PushString("got"))) +
        Function("s", {"v"}, Trace(Add(PushString("set "), GetVar("v"))));
    const std::string script =
        SetVar("o", PushInt(0) + Op(0x43)) + functions +
        Discard(CallMethod(GetVar("o"), "watch", {PushString("p"), GetVar("w")})) +
        Discard(CallMethod(GetVar("o"), "addProperty", {PushString("p"), GetVar("g"), GetVar("s")})) +
        Trace(CallMethod(GetVar("o"), "unwatch", {PushString("p")})) + SetMember(GetVar("o"), "p", PushInt(1)) +
        Trace(GetMember(GetVar("o"), "p"));
    EXPECT_EQ(RunScript("", script, 7), (tLines{"undefined", "false", "watched", "set watched", "got"}));
}

TEST_F(ScriptProperties, ProtoIsAHiddenPermanentPropertyThatFlagsCanShowAndFree)
{
    const std::string object = SetVar("o", PushInt(0) + Op(0x43));
    auto flag = [](const std::string& names, int set, int clear) {
        return Discard(CallFunction("ASSetPropFlags", {GetVar("o"), names, PushInt(set), PushInt(clear)}));
    };
    const std::string visit = GetVar("o") + Op(0x55) + Trace("") + Trace("");
    const std::string remove = Trace(GetVar("o") + PushString("__proto__") + Op(0x3A));
    const std::string inherits = Trace(TypeOf(GetMember(GetVar("o"), "toString")));
    const struct {
        std::string Script;
        tLines Expected;
    } cases[] = {
        {visit, {"null", "undefined"}},
        // An object literal has its constructor too, made after __proto__.
        {flag(PushNull(), 0, 1) + visit, {"constructor", "__proto__"}},
        {flag(PushString("__proto__"), 0, 1) + visit, {"__proto__", "null"}},
        {remove + inherits, {"false", "function"}},
        {flag(PushNull(), 0, 2) + remove + inherits, {"true", "undefined"}},
        // Made anew by an assignment, it is a plain property.
        {flag(PushNull(), 0, 2) + remove + SetMember(GetVar("o"), "__proto__", GetMember(GetVar("Object"), "prototype")) +
             inherits + visit,
         {"true", "function", "__proto__", "null"}},
        // A read-only one keeps its object.
        {flag(PushString("__proto__"), 4, 0) + SetMember(GetVar("o"), "__proto__", PushNull()) + inherits,
         {"function"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(RunScript("", object + test.Script, 7), test.Expected) << "case " << &test - cases;
}

TEST_F(ScriptProperties, AProtoHiddenByVersionLeadsNowhere)
{
    const std::string isObject = Trace(GetVar("x") + GetVar("Object") + Op(0x54));
    const std::string inherits = Trace(TypeOf(GetMember(GetVar("x"), "toString")));
    const std::string hideProto = Discard(CallFunction(
        "ASSetPropFlags", {GetVar("x"), PushString("__proto__"), PushInt(PropertyFlag::Version7), PushInt(0)}));
    const std::string function = Function("f", {}, "") + SetVar("x", GetVar("f"));
    const std::string object = SetVar("x", PushInt(0) + Op(0x43));
    const struct {
        std::string Script;
        uint8_t Version;
        tLines Expected;
    } cases[] = {
        // Functions inherit from Function.prototype from version 6 on.
        {function + isObject + inherits, 5, {"false", "undefined"}},
        {function + isObject + inherits, 6, {"true", "function"}},
        {object + hideProto + isObject + inherits, 6, {"false", "undefined"}},
        {object + hideProto + isObject + inherits, 7, {"true", "function"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(RunScript("", test.Script, test.Version), test.Expected) << "case " << &test - cases;
}

TEST_F(ScriptProperties, AWatcherThatAssignsItsOwnPropertyNestsOnceBeforeVersion7)
{
    // The watcher counts its calls and assigns the property it watches.
    const std::string watcher =
        Function("w", {"name", "old", "value"},
                 Increment("calls") + SetMember(GetVar("o"), "a", PushString("inner")) + Return(GetVar("value")));
    const std::string script = SetVar("calls", PushInt(0)) + SetVar("o", PushInt(0) + Op(0x43)) + watcher +
                               Discard(CallMethod(GetVar("o"), "watch", {PushString("a"), GetVar("w")})) +
                               SetMember(GetVar("o"), "a", PushString("outer")) + Trace(GetVar("calls")) +
                               Trace(GetMember(GetVar("o"), "a"));
    // The inner assignment stores "inner" without calling the watcher again, so the count stays 1.
    // The outer store happens after the watcher returns, with the value it returned, so "outer"
    // wins.
    EXPECT_EQ(RunScript("", script, 6), (tLines{"1", "outer"}));
    // From version 7 the watcher's own assignment calls it again, up to a bound: the first call
    // and 64 nested ones make 65. The outermost store is still the last.
    EXPECT_EQ(RunScript("", script, 7), (tLines{"65", "outer"}));
}

TEST_F(ScriptProperties, EndlessAccessorsWatchersAndResolversStopAtTheCallDepth)
{
    // Each call reaches a property of a new name, so that no property's own
    // bound ends the chain: only the call depth does.
    const std::string nextName = Add(PushString("p"), GetVar("k"));
    const std::string getter =
        Function("g", {},
                 Increment("k") +
                     Discard(CallMethod(GetVar("this"), "addProperty", {nextName, GetVar("g"), PushNull()})) +
                     Return(GetDynamic(GetVar("this"), nextName)));
    const std::string getters = getter + Trace(CallFunction("g", {}));
    const std::string watcher =
        Function("w", {"name", "old", "value"},
                 Increment("k") + Discard(CallMethod(GetVar("this"), "watch", {nextName, GetVar("w")})) +
                     SetDynamic(GetVar("this"), nextName, GetVar("value")) + Return(GetVar("value")));
    const std::string watchers = SetVar("o", PushInt(0) + Op(0x43)) + watcher +
                                 Discard(CallMethod(GetVar("o"), "watch", {PushString("p0"), GetVar("w")})) +
                                 SetMember(GetVar("o"), "p0", PushString("v"));
    const std::string resolver =
        Function("r", {"name"}, Increment("k") + Return(GetDynamic(GetVar("this"), Add(GetVar("name"), PushString("x")))));
    const std::string resolvers = SetVar("o", PushInt(0) + Op(0x43)) + resolver +
                                  SetMember(GetVar("o"), "__resolve", GetVar("r")) +
                                  Trace(GetMember(GetVar("o"), "a"));
    for (const std::string& hostile : {getters, watchers, resolvers}) {
        std::string script = SetVar("k", PushInt(0)) + hostile + Trace(PushString("not reached"));
        tLines lines = RunScript(DoAction(script), Trace(PushString("next frame")), 7);
        // The call past the limit stops the movie's scripts: this one, and
        // every one after it.
        EXPECT_TRUE(Mentions(lines, "too deeply"));
        EXPECT_FALSE(Mentions(lines, "not reached"));
        EXPECT_FALSE(Mentions(lines, "next frame"));
    }
}

TEST_F(ScriptProperties, PrototypesInACircleStopTheScriptOnlyWhenANameIsMissing)
{
    // The object becomes its own prototype. A name it holds is found before the chain is followed,
    // but a missing one would lead back to the same object without end.
    const std::string circle = SetVar("o", PushString("own") + PushString("yes") + PushInt(1) + Op(0x43)) +
                               SetMember(GetVar("o"), "__proto__", GetVar("o"));
    const std::string script = circle + Trace(GetMember(GetVar("o"), "own")) +
                               Trace(GetMember(GetVar("o"), "missing")) + Trace(PushString("not reached"));
    tLines lines = RunScript(DoAction(script), Trace(PushString("next")), 7);
    EXPECT_EQ(lines.front(), "yes");
    // The missing name ends the script instead of reading as undefined, so the trace after it must
    // not appear, while the next script still runs.
    EXPECT_FALSE(Mentions(lines, "not reached"));
    EXPECT_TRUE(Mentions(lines, "circle"));
    EXPECT_EQ(lines.back(), "next");
}
