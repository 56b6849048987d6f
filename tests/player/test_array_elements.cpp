// An array's elements as scripts see them: properties with flags, listed
// by for-in in the order they were made (the newest first) among the other
// properties; shift and unshift write them anew; the length keeps the
// value it was given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie_writer/script_expressions.h"
#include "tests/player/traced_movie.h"

namespace {

class ArrayElements : public TracedMovie, protected sScriptExpressions {
protected:
    struct sCase {
        const char* What;
        std::string Script;
        tLines Expected;
    };

    // Traces the names for-in lists of "a", each followed by a comma.
    static std::string TraceNames()
    {
        const std::string head = StoreRegister(0) + Null() + Op(0x49);
        const std::string body = SetVar("k", Add(GetVar("k"), Add(PushRegister(0), PushString(","))));
        const std::string loop = head + Branch(0x9D, static_cast<int16_t>(body.size() + 5)) + body;
        return SetVar("k", PushString("")) + GetVar("a") + Op(0x55) + loop +
               Branch(0x99, static_cast<int16_t>(-static_cast<int>(loop.size() + 5))) + Trace(GetVar("k"));
    }

    static std::string Flag(const char* names, int flags)
    {
        return Discard(CallFunction("ASSetPropFlags", {GetVar("a"), PushString(names), PushInt(flags)}));
    }

    void Expect(const std::vector<sCase>& cases, uint8_t version)
    {
        for (const sCase& test : cases)
            EXPECT_EQ(RunScript("", test.Script, version), test.Expected) << test.What << " in version " << +version;
    }
};

const std::string OneTwoThree = SetVar("a", sScriptExpressions::List({PushInt(1), PushInt(2), PushInt(3)}));

}  // namespace

TEST_F(ArrayElements, ForInListsElementsAndPropertiesNewestFirstAndFlagsHideThem)
{
    const std::string text = Trace(GetVar("a"));
    auto own = [](const char* name) {
        return Trace(Method(GetVar("a"), "hasOwnProperty", {PushString(name)})) +
               Trace(Method(GetVar("a"), "isPropertyEnumerable", {PushString(name)}));
    };
    const std::string remove0 = Trace(GetVar("a") + PushString("0") + Op(0x3A));
    for (uint8_t version : {6, 7, 8}) {
        Expect({
            {"literal", OneTwoThree + TraceNames(), {"2,1,0,"}},
            {"property between elements",
             OneTwoThree + SetMember(GetVar("a"), "p", PushInt(0)) + SetMember(GetVar("a"), "3", PushInt(4)) +
                 TraceNames(),
             {"3,p,2,1,0,"}},
            {"element made again", OneTwoThree + remove0 + SetMember(GetVar("a"), "0", PushInt(5)) + TraceNames() + text,
             {"true", "0,2,1,", "5,2,3"}},
            {"hidden element", OneTwoThree + Flag("1", 1) + TraceNames() + own("1"), {"2,0,", "true", "false"}},
            {"shown element", OneTwoThree + own("1"), {"true", "true"}},
            {"permanent element", OneTwoThree + Flag("0", 2) + remove0 + text, {"false", "1,2,3"}},
            {"permanent element past a shorter length",
             OneTwoThree + Flag("1", 2) + SetMember(GetVar("a"), "length", PushInt(0)) + TraceNames() +
                 Trace(GetMember(GetVar("a"), "1")) + text,
             {"1,", "2", ""}},
            {"reversed past a shorter length",
             OneTwoThree + Flag("2", 2) + SetMember(GetVar("a"), "length", PushInt(2)) +
                 Discard(Method(GetVar("a"), "reverse", {})) + text + Trace(GetMember(GetVar("a"), "2")),
             {"2,1", "3"}},
            {"read-only element",
             OneTwoThree + Flag("2", 4) + SetMember(GetVar("a"), "2", PushInt(9)) + SetMember(GetVar("a"), "0", PushInt(8)) +
                 text,
             {"8,2,3"}},
        }, version);
    }
}

TEST_F(ArrayElements, ShiftAndUnshiftWriteTheElementsAnewKeepingOnlyPermanentOnes)
{
    // As the reference lists them: the elements that could not be deleted
    // stay where they were in the order and, read-only, keep their values.
    const std::string shift = Trace(Method(GetVar("a"), "shift", {}));
    const std::string unshift = Discard(Method(GetVar("a"), "unshift", {PushInt(42), PushInt(43), PushInt(44)}));
    const std::string text = Trace(GetVar("a"));
    const std::string holes = SetVar("a", List({})) + SetMember(GetVar("a"), "4", PushInt(4));
    Expect({
        {"shift", OneTwoThree + shift + text + TraceNames(), {"1", "2,3", "1,0,"}},
        {"shift over a hidden element", OneTwoThree + Flag("0", 1) + shift + TraceNames(), {"1", "1,0,"}},
        {"shift over a permanent element", OneTwoThree + Flag("1", 2) + shift + text + TraceNames(),
         {"1", "2,3", "0,1,"}},
        {"shift leaving a permanent last", OneTwoThree + Flag("2", 2) + shift + text + TraceNames(),
         {"1", "2,3", "1,0,2,"}},
        {"shift over a permanent read-only element", OneTwoThree + Flag("0", 6) + shift + text + TraceNames(),
         {"1", "1,3", "1,0,"}},
        {"shift over holes", holes + shift + text + TraceNames(), {"undefined", "undefined,undefined,undefined,4",
                                                                  "3,2,1,0,"}},
        {"unshift", OneTwoThree + unshift + text + TraceNames(), {"42,43,44,1,2,3", "2,1,0,3,4,5,"}},
        {"unshift over a permanent element", OneTwoThree + Flag("0", 2) + unshift + TraceNames(),
         {"2,1,3,4,5,0,"}},
        {"unshift over a permanent read-only element", OneTwoThree + Flag("1", 6) + unshift + text + TraceNames(),
         {"42,2,44,1,2,3", "2,0,3,4,5,1,"}},
        {"unshift over holes", holes + unshift + TraceNames(), {"2,1,0,3,4,5,6,7,"}},
    }, 7);
}

TEST_F(ArrayElements, TheLengthKeepsTheValueItWasGivenAndCountsNoElementBelowZero)
{
    auto assign = [](const std::string& value) { return SetMember(GetVar("a"), "length", value); };
    const std::string report = Trace(GetMember(GetVar("a"), "length")) + Trace(GetVar("a"));
    for (uint8_t version : {5, 7}) {
        // Undefined reads as empty text before version 7.
        Expect({
            {"new Array(-1)", SetVar("a", New("Array", {PushInt(-1)})) + report, {"-1", ""}},
            {"negative", OneTwoThree + assign(PushInt(-2)) + report, {"-2", ""}},
            {"fraction", OneTwoThree + assign(Number(1.5)) + report, {"1.5", "1"}},
            {"text", OneTwoThree + assign(PushString("2")) + report, {"2", "1,2"}},
            {"no number", OneTwoThree + assign(PushString("hello")) + report, {"hello", ""}},
            {"grown by an element", OneTwoThree + assign(PushInt(-2)) + SetMember(GetVar("a"), "1", PushInt(7)) + report,
             {"2", version < 7 ? ",7" : "undefined,7"}},
        }, version);
    }
}
