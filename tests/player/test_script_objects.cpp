// Objects as scripts see them: what "__proto__" holds and where lookups go
// from there, broadcasters and their listeners, and arrays sorted with
// every flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie_writer/script_expressions.h"
#include "player/actions/value.h"
#include "tests/player/traced_movie.h"

namespace {

class ScriptObjects : public TracedMovie, protected sScriptExpressions {
protected:
    struct sCase {
        std::string Script;
        tLines Expected;
    };

    void ExpectTraces(const std::vector<sCase>& cases, uint8_t version)
    {
        for (const sCase& test : cases)
            EXPECT_EQ(RunScript("", test.Script, version), test.Expected) << "case " << &test - cases.data();
    }
};

}  // namespace

TEST_F(ScriptObjects, ProtoHoldsWhateverIsAssignedAndOnlyAnObjectIsFollowed)
{
    const std::string object = SetVar("o", PushInt(0) + Op(0x43));
    auto assign = [](const std::string& value) { return SetMember(GetVar("o"), "__proto__", value); };
    const std::string proto = Trace(TypeOf(GetMember(GetVar("o"), "__proto__")));
    const std::string inherits = Trace(TypeOf(GetMember(GetVar("o"), "toString")));
    const std::string own = Trace(Method(GetMember(GetMember(GetVar("Object"), "prototype"), "hasOwnProperty"), "call",
                                         {GetVar("o"), PushString("__proto__")}));
    const std::string remove = Trace(GetVar("o") + PushString("__proto__") + Op(0x3A));
    const std::string isObject = Trace(GetVar("o") + GetVar("Object") + Op(0x54));
    ExpectTraces(
        {
            {object + assign(PushString("text")) + proto + inherits + isObject, {"string", "undefined", "false"}},
            {object + assign(PushInt(3)) + proto + inherits, {"number", "undefined"}},
            {object + assign(PushUndefined()) + proto + inherits, {"undefined", "undefined"}},
            // The value stays until an object comes back.
            {object + assign(PushString("text")) + assign(GetMember(GetVar("Object"), "prototype")) + proto + inherits +
                 isObject,
             {"object", "function", "true"}},
            // Still an own property, hidden and permanent as before.
            {object + assign(PushString("text")) + own + remove + proto, {"true", "false", "string"}},
        },
        7);
}

TEST_F(ScriptObjects, BroadcastersTakeTheMethodsOfTheirTimeAndSayWhetherAnyoneHeard)
{
    const std::string emitter = SetVar("e", PushInt(0) + Op(0x43)) +
                                Discard(Method(GetVar("AsBroadcaster"), "initialize", {GetVar("e")}));
    const std::string listeners = GetMember(GetVar("e"), "_listeners");
    const std::string broadcast = Trace(Method(GetVar("e"), "broadcastMessage", {PushString("m")}));
    const std::string replaceAdd =
        SetMember(GetVar("AsBroadcaster"), "addListener", Function("", {}, Trace(PushString("add"))));
    const std::vector<sCase> cases = {
        {emitter + broadcast, {"undefined"}},
        {emitter + SetMember(listeners, "0", PushString("hi")) + broadcast, {"true"}},
        {emitter + SetMember(listeners, "length", PushInt(2)) + broadcast, {"undefined"}},
        {emitter + SetMember(listeners, "1", New("Object")) + broadcast, {"true"}},
        {replaceAdd + emitter + Discard(Method(GetVar("e"), "addListener", {Null()})) + broadcast, {"add", "undefined"}},
    };
    ExpectTraces(cases, 6);
    // Movies before version 6 do not see what initialize gives.
    ExpectTraces({{emitter + Trace(TypeOf(GetMember(GetVar("e"), "addListener"))) + broadcast,
                   {"undefined", "undefined"}}},
                 5);
}

TEST_F(ScriptObjects, SortOrdersEveryIndexAndWritesOverWhatTheComparisonAdded)
{
    // compare(x, y) counts its calls in n, may run more, and orders by text.
    auto compare = [](const std::string& more) {
        return Function("", {"x", "y"},
                        SetVar("n", Add(GetVar("n"), PushInt(1))) + more +
                            Return(Less(GetVar("y"), GetVar("x")) + Less(GetVar("x"), GetVar("y")) + Op(0x0B)));
    };
    const std::string start = SetVar("n", PushInt(0)) + SetVar("a", List({PushString("b"), PushString("c")}));
    const std::string withHole = start + SetMember(GetVar("a"), "3", PushString("a"));
    const std::string named = Function("", {}, Return(GetMember(GetVar("this"), "v")));
    auto object = [&](const char* text) {
        return PushString("v") + PushString(text) + PushString("toString") + named + PushInt(2) + Op(0x43);
    };
    const std::vector<sCase> cases = {
        // Holes are undefined values, "undefined" to the text order.
        {withHole + Trace(Method(GetVar("a"), "sort")), {"a,b,c,undefined"}},
        // Elements a comparison adds past the length stay.
        {start + Discard(Method(GetVar("a"), "sort", {compare(SetMember(GetVar("a"), "5", PushString("z")))})) +
             Trace(GetVar("a")),
         {"b,c,undefined,undefined,undefined,z"}},
        // UNIQUESORT compares holes too.
        {SetVar("n", PushInt(0)) + SetVar("a", List({})) + SetMember(GetVar("a"), "length", PushInt(3)) +
             Trace(Method(GetVar("a"), "sort", {compare(""), PushInt(4)})) + Trace(Less(PushInt(1), GetVar("n"))),
         {"0", "true"}},
        // Objects are ordered by what their own toString gives.
        {SetVar("a", List({object("y"), object("x")})) + Discard(Method(GetVar("a"), "sort")) +
             Trace(GetMember(GetMember(GetVar("a"), "0"), "v")),
         {"x"}},
    };
    ExpectTraces(cases, 7);
}

TEST_F(ScriptObjects, InstanceOfStopsAtAProtoOnlyByTheBitOfTheNextVersion)
{
    // o.__proto__ is f.prototype, flagged with one bit; each row says, per
    // version 5 to 9, whether o instanceof f still holds.
    const struct {
        int Bit;
        const char* Holds;
    } rows[] = {
        {PropertyFlag::Version6, "ftttt"},    {PropertyFlag::NotVersion6, "ttttt"},
        {PropertyFlag::Version7, "ffttt"}, {PropertyFlag::Version8, "ftftt"},
        {PropertyFlag::Version9, "fttft"},    {PropertyFlag::ReadOnly, "ttttt"},
    };
    const std::string objects =
        SetVar("f", PushString("prototype") + PushInt(0) + Op(0x43) + PushInt(1) + Op(0x43)) +
        SetVar("o", PushString("__proto__") + GetMember(GetVar("f"), "prototype") + PushInt(1) + Op(0x43));
    for (const auto& row : rows) {
        const std::string script =
            objects +
            Discard(CallFunction("ASSetPropFlags", {GetVar("o"), PushString("__proto__"), PushInt(row.Bit), PushInt(0)})) +
            Trace(GetVar("o") + GetVar("f") + Op(0x54));
        for (int version = 5; version <= 9; ++version) {
            const char* expected = row.Holds[version - 5] == 't' ? "true" : "false";
            EXPECT_EQ(RunScript("", script, static_cast<uint8_t>(version)), tLines{expected})
                << "bit " << row.Bit << ", version " << version;
        }
    }
}

TEST_F(ScriptObjects, ForInAndLookupsStopAtAProtoTheVersionDoesNotSee)
{
    // o has "y" of its own and inherits "x" through a __proto__ flagged with
    // one bit; each row says, per version 5 to 8, whether o.x and for-in
    // reach past it.
    const struct {
        int Bit;
        const char* Reaches;
    } rows[] = {
        {0, "tttt"},
        {PropertyFlag::Version6, "fttt"},
        {PropertyFlag::Version7, "fftt"},
    };
    const std::string objects =
        SetVar("q", PushString("x") + PushInt(2) + PushInt(1) + Op(0x43)) +
        SetVar("o", PushString("__proto__") + GetVar("q") + PushString("y") + PushInt(4) + PushInt(2) + Op(0x43));
    // The names for-in pushes, the last one first.
    const std::string visit = GetVar("o") + Op(0x55) + Trace("") + Trace("") + Trace("");
    for (const auto& row : rows) {
        const std::string script =
            objects +
            Discard(CallFunction("ASSetPropFlags", {GetVar("o"), PushString("__proto__"), PushInt(row.Bit), PushInt(0)})) +
            Trace(GetMember(GetVar("o"), "x")) + visit;
        for (int version = 5; version <= 8; ++version) {
            const tLines expected = row.Reaches[version - 5] == 't' ? tLines{"2", "x", "y", "null"}
                                                                     : tLines{"undefined", "y", "null", "undefined"};
            EXPECT_EQ(RunScript("", script, static_cast<uint8_t>(version)), expected)
                << "bit " << row.Bit << ", version " << version;
        }
    }
}

TEST_F(ScriptObjects, ArraysMadeFromOneNumberTakeItAsA32BitLength)
{
    const struct {
        double Argument;
        const char* Length;
    } rows[] = {
        {5.5, "5"}, {-3, "-3"}, {0, "0"}, {1e300 * 1e300, "-2147483648"}, {4294967298.0, "-2147483648"},
        {2147483648.0, "-2147483648"},
        {2147483647.0, "2147483647"},
    };
    for (const auto& row : rows) {
        for (bool called : {false, true}) {
            const std::string made = called ? CallFunction("Array", {Number(row.Argument)})
                                            : New("Array", {Number(row.Argument)});
            EXPECT_EQ(RunScript("", Trace(GetMember(made, "length")), 7), tLines{row.Length})
                << row.Argument << (called ? " called" : " new");
        }
    }
}

TEST_F(ScriptObjects, JoinReadsElementsThroughTheirOwnToString)
{
    const std::string text = Function("", {}, Return(PushString("t")));
    const std::string object = PushString("toString") + text + PushInt(1) + Op(0x43);
    const std::string array = List({object, PushInt(1), List({object})});
    ExpectTraces(
        {
            {Trace(Method(array, "join", {PushString("-")})), {"t-1-t"}},
            {Trace(Method(array, "toString")), {"t,1,t"}},
            {Trace(array), {"t,1,t"}},
        },
        7);
}

TEST_F(ScriptObjects, AssignmentsFindSettersBeyondPlainValuesOfPrototypes)
{
    // q, which inherits p, has a plain "x"; then p gets accessors "x" whose
    // setter keeps its value in this.kept; o inherits q.
    const std::string setter = Function("", {"v"}, SetMember(GetVar("this"), "kept", GetVar("v")));
    const std::string getter = Function("", {}, Return(GetMember(GetVar("this"), "x")));
    auto object = [](const char* name, const std::string& prototype) {
        return SetVar(name, PushString("__proto__") + prototype + PushInt(1) + Op(0x43));
    };
    const std::string chain = SetVar("p", New("Object")) + object("q", GetVar("p")) +
                              SetMember(GetVar("q"), "x", PushInt(5)) +
                              Discard(Method(GetVar("p"), "addProperty", {PushString("x"), getter, setter})) +
                              object("o", GetVar("q"));
    const std::string noSetter =
        SetVar("o", New("Object")) + Discard(Method(GetVar("o"), "addProperty", {PushString("x"), getter, Null()}));
    ExpectTraces(
        {
            // The setter runs for o, and o gets no "x" of its own.
            {chain + SetMember(GetVar("o"), "x", PushInt(54)) + Trace(GetMember(GetVar("o"), "kept")) +
                 Trace(GetMember(GetVar("o"), "x")),
             {"54", "5"}},
            // Without a setter the value is kept behind the getter, which
            // reads it from inside.
            {noSetter + SetMember(GetVar("o"), "x", PushInt(7)) + Trace(GetMember(GetVar("o"), "x")), {"7"}},
        },
        7);
}

TEST_F(ScriptObjects, AddPropertyTellsAWatcherOnlyOfANewProperty)
{
    const std::string watcher = Function("", {"name"}, Trace(GetVar("name")));
    const std::string getter = Function("", {}, Return(PushInt(1)));
    const std::string setter = Function("", {}, "");
    const std::string add = Discard(Method(GetVar("o"), "addProperty", {PushString("p"), getter, setter}));
    const std::string watched =
        SetVar("o", New("Object")) + Discard(Method(GetVar("o"), "watch", {PushString("p"), watcher}));
    ExpectTraces(
        {
            {watched + add, {"p"}},
            {watched + add + add, {"p"}},
            {SetVar("o", New("Object")) + SetMember(GetVar("o"), "p", PushInt(0)) +
                 Discard(Method(GetVar("o"), "watch", {PushString("p"), watcher})) + add,
             {}},
        },
        7);
}

TEST_F(ScriptObjects, AnAssignmentShowsAPropertyHiddenByVersionAndKeepsItsOtherFlags)
{
    // o.a = 1, hidden from version 5 by the version 6 bit, and permanent.
    const std::string object =
        SetVar("o", PushString("a") + PushInt(1) + PushInt(1) + Op(0x43)) +
        Discard(CallFunction("ASSetPropFlags", {GetVar("o"), PushString("a"),
                                                PushInt(PropertyFlag::Version6 | PropertyFlag::DontDelete), PushInt(0)}));
    const std::string remove = Trace(GetVar("o") + PushString("a") + Op(0x3A));
    ExpectTraces(
        {
            {object + Trace(TypeOf(GetMember(GetVar("o"), "a"))), {"undefined"}},
            {object + SetMember(GetVar("o"), "a", PushInt(2)) + remove + Trace(GetMember(GetVar("o"), "a")),
             {"false", "2"}},
        },
        5);
}

TEST_F(ScriptObjects, AnArraysLengthIsAHiddenPermanentPropertyThatFlagsCanShow)
{
    const std::string array = SetVar("a", List({PushInt(7)}));
    const std::string enumerable = Trace(Method(GetVar("a"), "isPropertyEnumerable", {PushString("length")}));
    auto show = [](const std::string& names) {
        return Discard(CallFunction("ASSetPropFlags", {GetVar("a"), names, PushInt(0), PushInt(1)}));
    };
    // The names for-in pushes, the last one first.
    const std::string visit = GetVar("a") + Op(0x55) + Trace("") + Trace("") + Trace("");
    const std::string remove = Trace(GetVar("a") + PushString("length") + Op(0x3A));
    ExpectTraces(
        {
            {array + enumerable + visit, {"false", "0", "null", "undefined"}},
            {array + show(Null()) + enumerable, {"true"}},
            {array + show(PushString("length")) + visit, {"0", "length", "null"}},
            // Shown, it stays permanent.
            {array + show(Null()) + remove + Trace(GetMember(GetVar("a"), "length")), {"false", "1"}},
        },
        7);
}

TEST_F(ScriptObjects, ForInListsTheFarthestPrototypeFirstAndEachObjectsNewestNamesFirst)
{
    // o has "y" then "z" of its own and inherits q, which has "x" and a "z"
    // that o's own hides; q inherits p with "w".
    auto object = [](const char* name, const std::string& prototype) {
        return SetVar(name, PushString("__proto__") + prototype + PushInt(1) + Op(0x43));
    };
    const std::string chain = SetVar("p", New("Object")) + SetMember(GetVar("p"), "w", PushInt(1)) +
                              object("q", GetVar("p")) + SetMember(GetVar("q"), "x", PushInt(2)) +
                              SetMember(GetVar("q"), "z", PushInt(3)) + object("o", GetVar("q")) +
                              SetMember(GetVar("o"), "y", PushInt(4)) + SetMember(GetVar("o"), "z", PushInt(5));
    const std::string visit = GetVar("o") + Op(0x55) + Trace("") + Trace("") + Trace("") + Trace("") + Trace("");
    ExpectTraces({{chain + visit, {"w", "x", "z", "y", "null"}}}, 7);
}
