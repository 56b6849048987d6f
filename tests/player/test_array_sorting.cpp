// Array's sort and sortOn: the reference's order of comparisons, its
// options, what it answers and what it writes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie_writer/script_expressions.h"
#include "tests/player/traced_movie.h"

namespace {

class ArraySorting : public TracedMovie, protected sScriptExpressions {
protected:
    struct sCase {
        const char* What;
        std::string Script;
        tLines Expected;
    };

    void Expect(const std::vector<sCase>& cases, uint8_t version)
    {
        for (const sCase& test : cases)
            EXPECT_EQ(RunScript("", test.Script, version), test.Expected) << test.What << " in version " << +version;
    }

    static std::string Texts(const std::vector<const char*>& texts)
    {
        std::vector<std::string> items;
        for (const char* text : texts)
            items.push_back(PushString(text));
        return List(items);
    }

    // An object {key: value}.
    static std::string Record(const char* key, const std::string& value)
    {
        return PushString(key) + value + PushInt(1) + Op(0x43);
    }
};

// Traces "x:y" for each comparison and orders by the less-than of x and y.
const std::string Traced =
    Function("", {"x", "y"},
             Trace(sScriptExpressions::Add(GetVar("x"), sScriptExpressions::Add(PushString(":"), GetVar("y")))) +
                 Return(sScriptExpressions::Less(GetVar("y"), GetVar("x")) +
                        sScriptExpressions::Less(GetVar("x"), GetVar("y")) + Op(0x0B)));

}  // namespace

TEST_F(ArraySorting, ComparesInTheReferencesOrderAndAnswersAsItDoes)
{
    const std::string three = SetVar("a", List({PushInt(3), PushInt(1), PushInt(2)}));
    auto sorted = [](const std::vector<std::string>& arguments) {
        return Trace(Method(GetVar("a"), "sort", arguments)) + Trace(GetVar("a"));
    };
    // Empties the array from inside the comparison.
    const std::string emptying =
        Function("", {"x", "y"},
                 SetMember(GetVar("a"), "length", PushInt(0)) +
                     Return(Less(GetVar("y"), GetVar("x")) + Less(GetVar("x"), GetVar("y")) + Op(0x0B)));
    for (uint8_t version : {5, 7}) {
        // Undefined reads as empty text before version 7.
        const std::string undefined = version < 7 ? "" : "undefined";
        Expect(
            {
                // The first of a range is the pivot: 3 meets 1 and 2, then 2 meets 1.
                {"pivot first", three + sorted({Traced}), {"3:1", "3:2", "2:1", "1,2,3", "1,2,3"}},
                {"descending compares as ascending",
                 three + sorted({Traced, PushInt(2)}),
                 {"3:1", "3:2", "2:1", "3,2,1", "3,2,1"}},
                {"indexes", SetVar("a", Texts({"b", "c", "a"})) + sorted({PushInt(8)}), {"2,0,1", "b,c,a"}},
                {"indexes descending", SetVar("a", Texts({"b", "c", "a"})) + sorted({PushInt(10)}), {"1,0,2", "b,c,a"}},
                {"unique", SetVar("a", Texts({"b", "a", "b"})) + sorted({PushInt(4)}), {"0", "b,a,b"}},
                // With a function, uniqueness is the values' texts.
                {"unique by text",
                 SetVar("a", List({PushInt(1), PushString("1")})) +
                     sorted({Function("", {"x", "y"}, Return(PushInt(1))), PushInt(4)}),
                 {"0", "1,1"}},
                {"case-insensitive", SetVar("a", Texts({"b", "C", "a"})) + sorted({PushInt(1)}), {"a,b,C", "a,b,C"}},
                // Numbers go before other values; those compare as texts.
                {"numeric",
                 SetVar("a", List({PushInt(10), PushString("b"), PushInt(2), PushString("a")})) +
                     Discard(Method(GetVar("a"), "sort", {PushInt(16)})) +
                     Trace(Method(GetVar("a"), "join", {PushString("|")})),
                 {"2|10|a|b"}},
                {"no function",
                 three + Trace(TypeOf(Method(GetVar("a"), "sort", {PushString("x")}))) + Trace(GetVar("a")),
                 {"undefined", "3,1,2"}},
                // Only the values whose place changed are written back.
                {"emptied while sorting",
                 SetVar("a", Texts({"a", "d", "b", "c", "e", "g", "f"})) +
                     Discard(Method(GetVar("a"), "sort", {emptying})) +
                     Trace(Method(GetVar("a"), "join", {PushString("|")})),
                 {undefined + "|b|c|d|" + undefined + "|f|g"}},
            },
            version);
    }
}

TEST_F(ArraySorting, SortOnOrdersByFieldsWithTheirOwnOptions)
{
    auto records = [](const std::vector<std::pair<int, const char*>>& rows) {
        std::vector<std::string> items;
        for (const auto& [number, text] : rows)
            items.push_back(PushString("n") + PushInt(number) + PushString("t") + PushString(text) + PushInt(2) +
                            Op(0x43));
        return SetVar("a", List(items));
    };
    const std::string rows = records({{10, "b"}, {9, "a"}, {10, "a"}});
    auto order = [](const std::vector<std::string>& arguments) {
        return Discard(Method(GetVar("a"), "sortOn", arguments)) +
               Trace(
                   Add(GetMember(GetMember(GetVar("a"), "0"), "t"),
                       Add(GetMember(GetMember(GetVar("a"), "1"), "t"), GetMember(GetMember(GetVar("a"), "2"), "t")))) +
               Trace(Add(GetMember(GetMember(GetVar("a"), "0"), "n"),
                         Add(PushString(","), Add(GetMember(GetMember(GetVar("a"), "1"), "n"),
                                                  Add(PushString(","), GetMember(GetMember(GetVar("a"), "2"), "n"))))));
    };
    for (uint8_t version : {5, 7}) {
        Expect(
            {
                // By text, "10" goes before "9".
                {"one field", rows + order({PushString("n")}), {"baa", "10,10,9"}},
                {"numeric", rows + order({PushString("n"), PushInt(16)}), {"aba", "9,10,10"}},
                {"two fields", rows + order({List({PushString("n"), PushString("t")})}), {"aba", "10,10,9"}},
                {"options per field",
                 rows + order({List({PushString("n"), PushString("t")}), List({PushInt(16), PushInt(2)})}),
                 {"aba", "9,10,10"}},
                {"unique", rows + Trace(Method(GetVar("a"), "sortOn", {PushString("n"), PushInt(4)})), {"0"}},
                {"indexes", rows + Trace(Method(GetVar("a"), "sortOn", {PushString("t"), PushInt(8)})), {"2,1,0"}},
                {"no fields", rows + Trace(TypeOf(Method(GetVar("a"), "sortOn", {}))), {"undefined"}},
            },
            version);
    }
}

TEST_F(ArraySorting, ManyEqualValuesSortWithinBoundedComparisons)
{
    // The reference's order would compare each value with every later one.
    std::string equal = SetVar("a", List({PushInt(1)}));
    for (int i = 0; i < 15; ++i)
        equal += SetVar("a", Method(GetVar("a"), "concat", {GetVar("a")}));
    Expect({{"32768 equal values",
             equal + Discard(Method(GetVar("a"), "sort")) + Trace(GetMember(GetVar("a"), "length")) +
                 Trace(GetMember(GetVar("a"), "32767")),
             {"32768", "1"}}},
           7);
}
