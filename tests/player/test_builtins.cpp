#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "movie_writer/script_expressions.h"
#include "movie_writer/swf_writer.h"
#include "player/actions/conversions.h"
#include "player/actions/interpreter.h"
#include "player/movie_player.h"

namespace {

// An expression, what it reads as, and a label for failures.
struct sCase {
    const char* Label;
    // Action bytes that leave one value on the stack, not script source. SetVar wraps them to
    // store that value.
    std::string Expression;
    // Compared as text, so one table can hold numbers, booleans and strings. It also lets NaN be
    // expected, which as a number would not equal itself.
    std::string Expected;
};

// An expression and what it reads as in versions 5 and 6.
struct sVersionCase {
    const char* Label;
    std::string Expression;
    std::string Version5, Version6;
};

// A player whose hooks record the keyboard, mouse and clock questions of
// its one-frame movies.
class Builtins : public ::testing::Test, protected sScriptExpressions {
protected:
    // RecordingHooks runs while Player is being built. That works because the other fields are
    // declared before Player and so are ready by then.
    Builtins() : Player(RecordingHooks()) {}

    // The lambdas capture this and look at the fields when they are called, not when they are
    // made. A test can therefore replace Draw, Now, LastKey or HeldKeys between two movies and the
    // same player sees the new values.
    sScriptHooks RecordingHooks()
    {
        sScriptHooks hooks;
        hooks.Trace = [this](const std::string& line) { Lines.push_back(line); };
        hooks.Time = [] { return 1234.0; };
        hooks.Now = [this] { return Now; };
        hooks.Random = [this](uint32_t limit) { return Draw(limit); };
        // The question is recorded whether or not the key is held, so AskedKeys shows which codes
        // the built-ins asked for and in what order.
        hooks.IsKeyDown = [this](int code) {
            AskedKeys.push_back(code);
            return HeldKeys.count(code) != 0;
        };
        hooks.LastKey = [this] { return LastKey; };
        hooks.ShowMouse = [this](bool visible) { MouseShown.push_back(visible); };
        return hooks;
    }

    // Loads a movie of that version whose first frame runs actions, and plays it.
    void RunMovie(const std::string& actions, uint8_t version)
    {
        sTestMovie movie;
        movie.Version = version;
        // ShowFrame closes the first frame and the tag with code 0 ends the movie.
        movie.Tags = DoAction(actions) + ShowFrame() + Tag(0, "");
        // Kept in the fixture because Load gets only a pointer and a size. The bytes stay valid
        // after this function returns, until the next RunMovie replaces them.
        File = MovieFile(movie);
        std::string error;
        // A failed ASSERT leaves only this function, before the tick. Expect still goes on to its
        // comparisons, so the load error is the first failure to look at.
        ASSERT_TRUE(Player.Load(reinterpret_cast<const uint8_t*>(File.data()), File.size(), error)) << error;
        Player.Tick();
    }

    // Evaluates every case into a variable of one movie, after setup, and
    // compares what each reads as.
    void Expect(const std::vector<sCase>& cases, uint8_t version = 6, const std::string& setup = "")
    {
        // Setup comes first so that the cases can use its variables.
        std::string actions = setup;
        // The cases share one script and run in table order, so a side effect of one is seen by
        // those after it. Some tables rely on this, such as hide() followed by a second hide().
        for (size_t i = 0; i < cases.size(); ++i)
            actions += SetVar("r" + std::to_string(i), cases[i].Expression);
        RunMovie(actions, version);
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(Player.GetVariable("r" + std::to_string(i)), cases[i].Expected)
                << cases[i].Label << " in version " << int(version);
    }

    // Expect in a movie of version 5, then in one of version 6.
    void ExpectInVersions5And6(const std::vector<sVersionCase>& cases, const std::string& setup = "")
    {
        for (uint8_t version : {5, 6}) {
            std::vector<sCase> expected;
            for (const sVersionCase& c : cases)
                expected.push_back({c.Label, c.Expression, version == 5 ? c.Version5 : c.Version6});
            Expect(expected, version, setup);
        }
    }

    // Gives the highest draw by default, so random(10) reads 9. For a limit of 0 the subtraction
    // would wrap to 4294967295; the case that expects 0 from random(0) shows that such a value
    // must not reach the script.
    std::function<uint32_t(uint32_t)> Draw = [](uint32_t limit) { return limit - 1; };
    double Now = 1078062330250.0;  // 2004-02-29 13:45:30.250 UTC
    // Codes the IsKeyDown hook reports as held. A test fills it before the movie plays.
    std::set<int> HeldKeys;
    int LastKey = 0;
    // Grows over all movies of a test, repeats included, so a test must compare it before it plays
    // another movie that asks for keys.
    std::vector<int> AskedKeys;
    std::vector<bool> MouseShown;
    // Receives what the player sends to the Trace hook, including the message about a script that
    // was stopped.
    std::vector<std::string> Lines;
    std::string File;
    // Declared last so that it is built after the fields its hooks use and destroyed before them.
    cMoviePlayer Player;
};

// Puts the C library in another time zone while it exists. Dates compare
// with the C library's own local time, whatever the zone; one far from UTC
// tells local and UTC fields apart.
class cTimeZone {
public:
    // The old value is copied before Set runs, because changing the environment can invalidate the
    // pointer from getenv. An unset variable is kept as empty text, which Set turns back into an
    // unset one.
    explicit cTimeZone(const char* zone)
    {
        const char* saved = std::getenv("TZ");
        Saved = saved != nullptr ? saved : "";
        Set(zone);
    }
    // Restores the zone even when an ASSERT leaves the test early, so later tests in the same
    // process do not inherit it.
    ~cTimeZone() { Set(Saved.c_str()); }

private:
    // Changing the variable alone is not enough: the C library has to be told to read it again,
    // which the last call in either branch does.
    static void Set(const char* zone)
    {
#ifdef _WIN32
        // On Windows an empty value removes the variable, so no separate branch is needed here.
        _putenv_s("TZ", zone);
        _tzset();
#else
        // On POSIX systems an empty TZ means UTC while an unset one means the system's own zone.
        // Restoring a variable that was unset therefore has to remove it.
        if (*zone != '\0')
            setenv("TZ", zone, 1);
        else
            unsetenv("TZ");
        tzset();
#endif
    }

    std::string Saved;
};

// 11:30 ahead of UTC, without summer time.
constexpr const char* FarEast = "XST-11:30";

// Returns the actions for a call on the script's Math object. The result exists only once a movie
// has run them.
std::string Math(const char* name, const std::vector<std::string>& arguments)
{
    return CallMethod(GetVar("Math"), name, arguments);
}

}  // namespace

TEST_F(Builtins, MathFunctionsRoundHalvesUpAndKeepNaN)
{
    // Halves go towards positive infinity: -2.5 rounds to -2, while -2.6 is past the half and
    // gives -3. One NaN among the arguments makes max NaN, and max() without arguments is
    // -Infinity, the value that any number beats. Op(0x0C) multiplies the two values before it.
    // Results read with fifteen significant digits, which is why exp(LN2) can be compared with a
    // plain 2.
    Expect({
        {"round(2.5)", Math("round", {Number(2.5)}), "3"},
        {"round(-2.5)", Math("round", {Number(-2.5)}), "-2"},
        {"round(-2.6)", Math("round", {Number(-2.6)}), "-3"},
        {"floor(-1.5)", Math("floor", {Number(-1.5)}), "-2"},
        {"ceil(1.2)", Math("ceil", {Number(1.2)}), "2"},
        {"abs(-3)", Math("abs", {PushInt(-3)}), "3"},
        {"max(1, 5, 3)", Math("max", {PushInt(1), PushInt(5), PushInt(3)}), "5"},
        {"max()", Math("max", {}), "-Infinity"},
        {"min(2, \"1\")", Math("min", {PushInt(2), PushString("1")}), "1"},
        {"max(1, NaN)", Math("max", {PushInt(1), GetVar("NaN")}), "NaN"},
        {"pow(2, 10)", Math("pow", {PushInt(2), PushInt(10)}), "1024"},
        {"sqrt(-1)", Math("sqrt", {PushInt(-1)}), "NaN"},
        {"atan2(1, 1) * 4", Math("atan2", {PushInt(1), PushInt(1)}) + PushInt(4) + Op(0x0C), "3.14159265358979"},
        {"acos(-1) == PI", Equals(Math("acos", {PushInt(-1)}), GetMember(GetVar("Math"), "PI")), "true"},
        {"log(E)", Math("log", {GetMember(GetVar("Math"), "E")}), "1"},
        {"exp(LN2)", Math("exp", {GetMember(GetVar("Math"), "LN2")}), "2"},
        {"SQRT1_2 * SQRT2", GetMember(GetVar("Math"), "SQRT1_2") + GetMember(GetVar("Math"), "SQRT2") + Op(0x0C), "1"},
        {"sin(\"x\")", Math("sin", {PushString("x")}), "NaN"},
        {"highest random() < 1", Less(Math("random", {}), PushInt(1)), "true"},
    });
    // The table above used the highest draw, which must stay below 1. This one takes the lowest,
    // which must give exactly 0.
    Draw = [](uint32_t) { return 0u; };
    Expect({{"lowest random()", Math("random", {}), "0"}});
}

TEST_F(Builtins, GlobalFunctionsReadNumbersAndEscapeText)
{
    auto parseInt = [](const std::string& text, const std::vector<std::string>& radix = {}) {
        std::vector<std::string> arguments{PushString(text)};
        arguments.insert(arguments.end(), radix.begin(), radix.end());
        return CallFunction("parseInt", arguments);
    };
    auto parseFloat = [](const std::string& text) { return CallFunction("parseFloat", {PushString(text)}); };
    Expect({
        {"parseInt(\"  42abc\")", parseInt("  42abc"), "42"},
        {"parseInt(\"0x1F\")", parseInt("0x1F"), "31"},
        {"parseInt(\"1F\", 16)", parseInt("1F", {PushInt(16)}), "31"},
        {"parseInt(\"0x1F\", 16)", parseInt("0x1F", {PushInt(16)}), "31"},
        {"parseInt(\"017\")", parseInt("017"), "15"},
        {"parseInt(\"0179\")", parseInt("0179"), "179"},
        {"parseInt(\" 017\")", parseInt(" 017"), "17"},
        {"parseInt(\"0x1F\", 10)", parseInt("0x1F", {PushInt(10)}), "31"},
        {"parseInt(\"0x-2\")", parseInt("0x-2"), "-2"},
        {"parseInt(\"-0x2\")", parseInt("-0x2"), "NaN"},
        {"parseInt(\" 0x2\", 16)", parseInt(" 0x2", {PushInt(16)}), "0"},
        {"parseInt(\"017\", 10)", parseInt("017", {PushInt(10)}), "17"},
        {"parseInt(\"-12.9\")", parseInt("-12.9"), "-12"},
        {"parseInt(\"z\", 36)", parseInt("z", {PushInt(36)}), "35"},
        {"parseInt(\"101\", 2)", parseInt("101", {PushInt(2)}), "5"},
        {"parseInt(\"12\", 1)", parseInt("12", {PushInt(1)}), "NaN"},
        {"parseInt(\"abc\")", parseInt("abc"), "NaN"},
        {"parseInt(\"\")", parseInt(""), "NaN"},
        {"parseFloat(\"3.5e2x\")", parseFloat("3.5e2x"), "350"},
        {"parseFloat(\"  -.5\")", parseFloat("  -.5"), "-0.5"},
        {"parseFloat(\"1e\")", parseFloat("1e"), "1"},
        {"parseFloat(\"1.2.3e2\")", parseFloat("1.2.3e2"), "1.23"},
        {"parseFloat(\"Infinityx\")", parseFloat("Infinityx"), "NaN"},
        {"parseFloat(\"x1\")", parseFloat("x1"), "NaN"},
        {"int(-3.7)", CallFunction("int", {Number(-3.7)}), "-3"},
        {"isNaN(\"abc\")", CallFunction("isNaN", {PushString("abc")}), "true"},
        {"isFinite(\"12\")", CallFunction("isFinite", {PushString("12")}), "true"},
        {"isFinite(Infinity)", CallFunction("isFinite", {GetVar("Infinity")}), "false"},
        {"escape", CallFunction("escape", {PushString("a b+c/@*_-.\xC3\xA9&")}), "a%20b%2Bc%2F%40%2A%5F%2D%2E%C3%A9%26"},
        {"unescape", CallFunction("unescape", {PushString("%41%c3%A9%2x%")}), "A\xC3\xA9"},
        {"getVersion()", CallFunction("getVersion", {}), "WIN " + std::to_string(PlayerMajorVersion) + ",0,0,0"},
        {"getTimer()", CallFunction("getTimer", {}), "1234"},
        {"random(10)", CallFunction("random", {PushInt(10)}), "9"},
        {"random(0)", CallFunction("random", {PushInt(0)}), "0"},
    });
}

TEST_F(Builtins, NumbersAndBooleansConvertAndWrap)
{
    Expect({
        {"Number(\" 12 \")", CallFunction("Number", {PushString(" 12 ")}), "NaN"},
        {"Number(\" 12\")", CallFunction("Number", {PushString(" 12")}), "12"},
        {"Number()", CallFunction("Number", {}), "0"},
        {"Boolean(\"\")", CallFunction("Boolean", {PushString("")}), "false"},
        {"typeof Boolean()", TypeOf(CallFunction("Boolean", {})), "undefined"},
        {"new Boolean()", Method(New("Boolean"), "valueOf"), "false"},
        {"String(12.5)", CallFunction("String", {Number(12.5)}), "12.5"},
        {"(255).toString(16)", Method(Number(255), "toString", {PushInt(16)}), "ff"},
        {"(-10).toString(2)", Method(Number(-10), "toString", {PushInt(2)}), "-1010"},
        {"(0.5).toString(2)", Method(Number(0.5), "toString", {PushInt(2)}), "0"},
        {"(-12179.877).toString(3)", Method(Number(-12179.877), "toString", {PushInt(3)}), "-121201002"},
        {"(4294967297).toString(16)", Method(Number(4294967297.0), "toString", {PushInt(16)}), "1"},
        {"(1/3).toString()", Method(Number(1.0 / 3), "toString"), "0.333333333333333"},
        {"Number.MAX_VALUE", GetMember(GetVar("Number"), "MAX_VALUE"), "1.79769313486232e+308"},
        {"Number.NEGATIVE_INFINITY", GetMember(GetVar("Number"), "NEGATIVE_INFINITY"), "-Infinity"},
        {"new Number(5) + 1", Add(New("Number", {PushInt(5)}), PushInt(1)), "6"},
        {"typeof new Number(5)", TypeOf(New("Number", {PushInt(5)})), "object"},
        {"new Number(7).valueOf()", Method(New("Number", {PushInt(7)}), "valueOf"), "7"},
        {"new Boolean(0).toString()", Method(New("Boolean", {PushInt(0)}), "toString"), "false"},
        {"true.toString()", Method(PushBoolean(true), "toString"), "true"},
    });
}

TEST_F(Builtins, StringMethodsCountCharactersFromVersionSixAndBytesBefore)
{
    const std::string hello = PushString("h\xC3\xA9llo");  // "hello" with an e-acute in UTF-8
    const std::vector<sVersionCase> cases = {
        {"length", GetMember(hello, "length"), "6", "5"},
        {"new String().length", GetMember(New("String", {hello}), "length"), "6", "5"},
        {"charAt(1)", Method(hello, "charAt", {PushInt(1)}), "\xC3", "\xC3\xA9"},
        {"charCodeAt(1)", Method(hello, "charCodeAt", {PushInt(1)}), "195", "233"},
        {"indexOf(\"l\")", Method(hello, "indexOf", {PushString("l")}), "3", "2"},
        {"indexOf(\"l\", 3)", Method(hello, "indexOf", {PushString("l"), PushInt(3)}), "3", "3"},
        {"lastIndexOf(\"l\")", Method(hello, "lastIndexOf", {PushString("l")}), "4", "3"},
        {"lastIndexOf(\"l\", 2)", Method(hello, "lastIndexOf", {PushString("l"), PushInt(2)}), "-1", "2"},
        {"substr(1, 2)", Method(hello, "substr", {PushInt(1), PushInt(2)}), "\xC3\xA9", "\xC3\xA9l"},
        {"substr(-2)", Method(hello, "substr", {PushInt(-2)}), "lo", "lo"},
        {"substring(3, 1)", Method(hello, "substring", {PushInt(3), PushInt(1)}), "\xC3\xA9", "\xC3\xA9l"},
        {"slice(1, -2)", Method(hello, "slice", {PushInt(1), PushInt(-2)}), "\xC3\xA9l", "\xC3\xA9l"},
        {"slice(-3)", Method(hello, "slice", {PushInt(-3)}), "llo", "llo"},
        {"toUpperCase()", Method(hello, "toUpperCase"), "H\xC3\xA9LLO", "H\xC3\x89LLO"},
        {"toLowerCase()", Method(PushString("\xC3\x89T\xC3\x89"), "toLowerCase"), "\xE3\x89t\xE3\x89",
         "\xC3\xA9t\xC3\xA9"},
        {"split(\"\")", Method(Method(hello, "split", {PushString("")}), "join", {PushString("|")}),
         "h\xC3\xA9llo", "h|\xC3\xA9|l|l|o"},
        {"split(\"\xC3\xA9\")", Method(Method(hello, "split", {PushString("\xC3\xA9")}), "join", {PushString("|")}),
         "h\xC3\xA9llo", "h|llo"},
        {"fromCharCode(233, 65)", Method(GetVar("String"), "fromCharCode", {PushInt(233), PushInt(65)}), "\xE9" "A",
         "\xC3\xA9" "A"},
        {"new String(...).length", GetMember(New("String", {hello}), "length"), "6", "5"},
    };
    ExpectInVersions5And6(cases);
}

// From version 6 on texts count UTF-16 units: a character beyond U+FFFF
// is a pair of surrogates, and a half cut off a pair reads as U+FFFD.
// Letters change case by the reference's own table.
// From version 6 on a text reads its members from what the global String
// makes of it: a script's function runs, what is no function gives none.
// Version 5 keeps the player's own.
TEST_F(Builtins, TextsReadTheirMembersThroughTheGlobalStringFromVersionSix)
{
    const std::string hello = PushString("hello");
    const std::string script = Function("made", {"text"}, SetVar("seen", GetVar("text")) +
                                                              SetMember(GetVar("this"), "length", PushInt(-1))) +
                               SetMember(GetVar("_global"), "String", GetVar("made"));
    const std::string number = SetMember(GetVar("_global"), "String", PushInt(13));
    for (uint8_t version : {6, 7}) {
        Expect({{"length", GetMember(hello, "length"), "-1"}, {"what it was given", GetVar("seen"), "hello"}},
               version, script);
        Expect({{"length", TypeOf(GetMember(hello, "length")), "undefined"},
                {"charAt", TypeOf(GetMember(hello, "charAt")), "undefined"}},
               version, number);
    }
    Expect({{"length in version 5", GetMember(hello, "length"), "5"}}, 5, SetVar("String", PushInt(13)));
}

TEST_F(Builtins, StringMethodsCountUtf16UnitsFromVersionSix)
{
    const std::string face = "\xF0\x9F\x98\x8B";  // U+1F60B
    const std::string lone = "\xEF\xBF\xBD";
    const std::string text = PushString("a" + face + "b");
    const std::vector<sVersionCase> cases = {
        {"length", GetMember(text, "length"), "6", "4"},
        {"charAt(1)", Method(text, "charAt", {PushInt(1)}), "\xF0", lone},
        {"charCodeAt(1)", Method(text, "charCodeAt", {PushInt(1)}), "240", "55357"},
        {"charCodeAt(2)", Method(text, "charCodeAt", {PushInt(2)}), "159", "56843"},
        {"charCodeAt()", Method(text, "charCodeAt"), "97", "97"},
        {"indexOf(\"b\")", Method(text, "indexOf", {PushString("b")}), "5", "3"},
        {"substr(1, 2)", Method(text, "substr", {PushInt(1), PushInt(2)}), "\xF0\x9F", face},
        {"slice(2)", Method(text, "slice", {PushInt(2)}), "\x9F\x98\x8B" "b", lone + "b"},
        {"substring(0, 2)", Method(text, "substring", {PushInt(0), PushInt(2)}), "a\xF0", "a" + lone},
        {"toUpperCase()", Method(text, "toUpperCase"), "A\xD0\x9F\x98\x8B" "B", "A" + face + "B"},
        {"fromCharCode of a pair", Method(GetVar("String"), "fromCharCode", {PushInt(0xD83D), PushInt(0xDE0B)}),
         "\xD8\x3D\xDE\x0B", face},
        {"fromCharCode of a half", Method(GetVar("String"), "fromCharCode", {PushInt(0xD801)}), "\xD8\x01", lone},
        // A dotted capital I lowers to i; a dotless i raises to I; Sigma
        // and the Armenian and full-width letters are pairs.
        {"toLowerCase() of \u0130\u03A3\u0531\uFF21",
         Method(PushString("\xC4\xB0\xCE\xA3\xD4\xB1\xEF\xBC\xA1"), "toLowerCase"),
         "\xE4\xB0\xEE\xA3\xF4\xB1\xEF\xBC\xA1", "i\xCF\x83\xD5\xA1\xEF\xBD\x81"},
        {"toUpperCase() of \u0131\u017F\u0253", Method(PushString("\xC4\xB1\xC5\xBF\xC9\x93"), "toUpperCase"),
         "\xC4\xB1\xC5\xBF\xC9\x93", "IS\xC6\x81"},
        // U+023A was paired only by later versions of Unicode.
        {"toLowerCase() of \u023A", Method(PushString("\xC8\xBA"), "toLowerCase"), "\xE8\xBA", "\xC8\xBA"},
    };
    ExpectInVersions5And6(cases);
}

TEST_F(Builtins, StringMethodsTakeOddArgumentsAsTheReference)
{
    const std::string letters = PushString("ABCDEF");
    auto split = [](const std::string& text, const std::vector<std::string>& arguments) {
        return Method(Method(PushString(text), "split", arguments), "join", {PushString("|")});
    };
    auto count = [](const std::string& text, const std::vector<std::string>& arguments) {
        return GetMember(Method(PushString(text), "split", arguments), "length");
    };
    const std::vector<sVersionCase> cases = {
        {"substr(-10, -5)", Method(letters, "substr", {PushInt(-10), PushInt(-5)}), "A", "A"},
        {"substr(1, -4)", Method(letters, "substr", {PushInt(1), PushInt(-4)}), "BC", "BC"},
        {"substr(2, -1)", Method(letters, "substr", {PushInt(2), PushInt(-1)}), "", ""},
        {"substr(-2, -3)", Method(letters, "substr", {PushInt(-2), PushInt(-3)}), "", ""},
        {"substring(6, 0)", Method(letters, "substring", {PushInt(6), PushInt(0)}), "", ""},
        {"substring(3, 1)", Method(letters, "substring", {PushInt(3), PushInt(1)}), "BC", "BC"},
        {"slice(1, undefined)", Method(letters, "slice", {PushInt(1), PushUndefined()}), "BCDEF", "BCDEF"},
        {"slice(1, null)", Method(letters, "slice", {PushInt(1), Null()}), "", ""},
        {"slice(4, 2)", Method(letters, "slice", {PushInt(4), PushInt(2)}), "", ""},
        {"slice()", TypeOf(Method(letters, "slice")), "undefined", "undefined"},
        {"substr()", TypeOf(Method(letters, "substr")), "undefined", "undefined"},
        {"charAt()", TypeOf(Method(letters, "charAt")), "undefined", "undefined"},
        {"charCodeAt(6)", Method(letters, "charCodeAt", {PushInt(6)}), "0", "NaN"},
        {"indexOf(\"\", 6)", Method(letters, "indexOf", {PushString(""), PushInt(6)}), "-1", "-1"},
        {"lastIndexOf(\"A\", -1)", Method(letters, "lastIndexOf", {PushString("A"), PushInt(-1)}), "-1", "-1"},
        {"split()", split("a,b", {}), "a|b", "a,b"},
        {"split(\"ab\")", split("xaby", {PushString("ab")}), "xaby", "x|y"},
        {"\"\".split(\"x\", 0)", count("", {PushString("x"), PushInt(0)}), "0", "1"},
        {"\"\".split(\"\", 0)", count("", {PushString(""), PushInt(0)}), "1", "0"},
        {"\"\".split(\"x\")", count("", {PushString("x")}), "1", "1"},
        {"split(\"a\", -2)", count("aaaa", {PushString("a"), PushInt(-2)}), "0", "0"},
    };
    ExpectInVersions5And6(cases);
}

TEST_F(Builtins, UnescapeAndCharacterCodesByVersion)
{
    auto unescape = [](const char* text) { return CallFunction("unescape", {PushString(text)}); };
    auto fromCharCode = [](const std::vector<std::string>& codes) {
        return Method(GetVar("String"), "fromCharCode", codes);
    };
    ExpectInVersions5And6({
        {"a zero byte ends the text", unescape("start%00end"), "start", "start"},
        {"+ is a space", unescape("a+b"), "a b", "a b"},
        {"a % broken off drops the breaking character", unescape("%4x1"), "1", "1"},
        {"UTF-8 bytes", unescape("%c3%a9"), "\xC3\xA9", "\xC3\xA9"},
        {"a byte continuing nothing", unescape("x%80y"), "x\x80y", "x\xC2\x80y"},
        {"a character cut short", unescape("a%c3b"), "a\xC3" "b", "a\xEF\xBF\xBD"},
        {"a byte above 0xF7", unescape("a%ffb"), "a\xFF" "b", "a"},
        {"nothing unescaped", TypeOf(unescape("")), "undefined", "string"},
        {"a code above 255", fromCharCode({PushInt(256 + 65), PushInt(66)}), "\x01" "AB", "\xC5\x81" "B"},
        {"a zero code ends the text", fromCharCode({PushInt(65), PushInt(0), PushInt(66)}), "A", "A"},
    });
}

TEST_F(Builtins, StringMethodsSplitJoinAndConvert)
{
    // Joins the pieces with a sign that is in none of the texts, so empty pieces show up: "a,b,,c"
    // becomes a|b||c.
    auto split = [](const std::string& text, const std::vector<std::string>& arguments) {
        return Method(Method(PushString(text), "split", arguments), "join", {PushString("|")});
    };
    // A limit cuts the list of pieces, and 0 leaves none. split() without a separator is checked
    // by its length, since a single piece joined would read like the whole text. Out of range,
    // charAt gives empty text but charCodeAt gives NaN. The last case calls a String method on a
    // plain text through call.
    Expect({
        {"split(\",\")", split("a,b,,c", {PushString(",")}), "a|b||c"},
        {"split(\", \")", split("a, b, c", {PushString(", ")}), "a|b|c"},
        {"split(\",\", 2)", split("a,b,c", {PushString(","), PushInt(2)}), "a|b"},
        {"split(\",\", 0)", split("a,b,c", {PushString(","), PushInt(0)}), ""},
        {"split()", GetMember(Method(PushString("a,b"), "split"), "length"), "1"},
        {"concat", Method(PushString("abc"), "concat", {PushInt(1), PushBoolean(true)}), "abc1true"},
        {"charAt(10)", Method(PushString("abc"), "charAt", {PushInt(10)}), ""},
        {"charCodeAt(-1)", Method(PushString("abc"), "charCodeAt", {PushInt(-1)}), "NaN"},
        {"indexOf missing", Method(PushString("abc"), "indexOf", {PushString("x")}), "-1"},
        {"new String + text", Add(New("String", {PushString("x")}), PushString("y")), "xy"},
        {"typeof new String", TypeOf(New("String", {PushString("x")})), "object"},
        {"String(new String)", CallFunction("String", {New("String", {PushString("q")})}), "q"},
        {"String.toUpperCase.call", Method(GetMember(GetMember(GetVar("String"), "prototype"), "toUpperCase"), "call",
                                       {PushString("abc")}),
         "ABC"},
    });
}

TEST_F(Builtins, ArrayLengthFollowsElementsAndStaysSparse)
{
    // Writing element 5 of an empty array makes its length 6. That length is saved in afterWrite
    // at once, because the next step cuts the array to 2. big has one element and a length of 1e9,
    // so a join or push that walked or stored all its places would show up here.
    std::string setup = SetVar("a", List({})) + SetMember(GetVar("a"), "5", PushInt(1)) +
                        SetVar("afterWrite", GetMember(GetVar("a"), "length")) +
                        SetMember(GetVar("a"), "length", PushInt(2)) + SetVar("big", List({PushInt(7)})) +
                        SetMember(GetVar("big"), "length", Number(1e9)) + SetVar("like", New("Object")) +
                        SetMember(GetVar("like"), "length", PushInt(3)) + SetMember(GetVar("like"), "0", PushInt(9));
    // Order matters for big: push puts 8 at index 1000000000 and returns the new length, and only
    // then can the next case read that element. The join that follows has to stop at
    // MaxTextLength. A single number given to new Array is a length, while several arguments or a
    // text become elements. Missing elements read as empty text in version 6, so three of them
    // join to two commas.
    const std::vector<sCase> cases = {
        {"a[5] = 1 on []", GetVar("afterWrite"), "6"},
        {"length = 2", Method(GetVar("a"), "join", {PushString("-")}), "-"},
        {"a[5] after length = 2", GetMember(GetVar("a"), "5"), ""},
        {"length = 1e9", GetMember(GetVar("big"), "length"), "1000000000"},
        {"push after 1e9", Method(GetVar("big"), "push", {PushInt(8)}), "1000000001"},
        {"last element", GetMember(GetVar("big"), "1000000000"), "8"},
        {"bounded join", GetMember(Method(GetVar("big"), "join"), "length"), std::to_string(MaxTextLength)},
        {"new Array(3)", New("Array", {PushInt(3)}), ",,"},
        {"new Array(1, 2, 3)", New("Array", {PushInt(1), PushInt(2), PushInt(3)}), "1,2,3"},
        {"Array(\"x\")", CallFunction("Array", {PushString("x")}), "x"},
        {"literal", TypeOf(List({PushInt(1)})), "object"},
        {"literal push", Method(List({PushInt(1), PushInt(2)}), "push", {PushInt(3)}), "3"},
        {"nested", List({PushInt(1), List({PushInt(2), PushInt(3)})}), "1,2,3"},
        // An array's valueOf gives the array itself: no number, no text.
        {"[5] * 2", List({PushInt(5)}) + PushInt(2) + Op(0x0C), "NaN"},
        {"[1, 2] == \"1,2\"", Equals(List({PushInt(1), PushInt(2)}), PushString("1,2")), "false"},
        // Joined as an array, an object is its length without elements.
        {"join on an object",
         Method(GetMember(GetMember(GetVar("Array"), "prototype"), "join"), "call", {GetVar("like"), PushString("-")}),
         "--"},
    };
    Expect(cases, 6, setup);
    // From version 7 an undefined value turns into the word instead of empty text, so the same
    // kind of array reads differently.
    Expect({{"new Array(2) in version 7", New("Array", {PushInt(2)}), "undefined,undefined"}}, 7);
}

TEST_F(Builtins, ArrayMethods)
{
    auto list = [](const std::vector<int>& values) {
        std::vector<std::string> items;
        for (int value : values)
            items.push_back(PushInt(value));
        return List(items);
    };
    auto words = [](const std::vector<std::string>& values) {
        std::vector<std::string> items;
        for (const std::string& value : values)
            items.push_back(PushString(value));
        return List(items);
    };
    // Runs a method on a fresh [3, 1, 2] and reads the result and the array after it.
    auto on = [&](const char* name, const std::vector<std::string>& arguments) {
        // SetVar leaves nothing on the stack, so the method's result comes first, then the slash,
        // and Op(0x47) adds them. The array is read only after the call, so the part after the
        // slash shows whether the method changed it. For push(4, 5) that gives the new length and
        // the longer array, 5/3,1,2,4,5.
        return SetVar("a", list({3, 1, 2})) + Method(GetVar("a"), name, arguments) + PushString("/") +
               Op(0x47) + GetVar("a") + Op(0x47);
    };
    // Adds the constants as the script itself knows them. They are separate bits, so the sum
    // equals their combination as long as no flag is listed twice. An empty list gives 0, so sort
    // still gets an argument.
    auto sortFlags = [](const std::vector<const char*>& flags) {
        std::string sum = PushInt(0);
        for (const char* flag : flags)
            sum += GetMember(GetVar("Array"), flag) + Op(0x47);
        return sum;
    };
    auto sorted = [](const std::string& array, const std::string& flags) { return Method(array, "sort", {flags}); };
    // Without NUMERIC, elements are compared as text, so 10 comes before 9, and capitals come
    // before small letters. RETURNINDEXEDARRAY gives positions instead of values: in 30, 10, 20
    // the smallest is at 1, then 2, then 0. UNIQUESORT answers 0 instead of an array when two
    // elements are equal. splice returns the removed elements, and without a count it removes all
    // from the start position on.
    Expect({
        {"push", on("push", {PushInt(4), PushInt(5)}), "5/3,1,2,4,5"},
        {"pop", on("pop", {}), "2/3,1"},
        {"shift", on("shift", {}), "3/1,2"},
        {"unshift", on("unshift", {PushInt(0)}), "4/0,3,1,2"},
        {"reverse", on("reverse", {}), "2,1,3/2,1,3"},
        {"slice(1)", on("slice", {PushInt(1)}), "1,2/3,1,2"},
        {"slice(-2, -1)", on("slice", {PushInt(-2), PushInt(-1)}), "1/3,1,2"},
        {"splice(1, 1, 8, 9)", on("splice", {PushInt(1), PushInt(1), PushInt(8), PushInt(9)}), "1/3,8,9,2"},
        {"splice(1)", on("splice", {PushInt(1)}), "1,2/3"},
        {"concat", on("concat", {list({7, 8}), PushInt(9)}), "3,1,2,7,8,9/3,1,2"},
        {"join", on("join", {PushString(" + ")}), "3 + 1 + 2/3,1,2"},
        {"pop of []", Method(List({}), "pop"), ""},
        {"sort()", sorted(list({10, 9, 1}), sortFlags({})), "1,10,9"},
        {"sort(NUMERIC)", sorted(list({10, 9, 1}), sortFlags({"NUMERIC"})), "1,9,10"},
        {"sort(NUMERIC | DESCENDING)", sorted(list({10, 9, 1}), sortFlags({"NUMERIC", "DESCENDING"})), "10,9,1"},
        {"sort() of words", sorted(words({"b", "C", "a"}), sortFlags({})), "C,a,b"},
        {"sort(CASEINSENSITIVE)", sorted(words({"b", "C", "a"}), sortFlags({"CASEINSENSITIVE"})), "a,b,C"},
        {"sort(RETURNINDEXEDARRAY)", sorted(list({30, 10, 20}), sortFlags({"NUMERIC", "RETURNINDEXEDARRAY"})),
         "1,2,0"},
        {"sort(UNIQUESORT) with a repeat", sorted(list({2, 1, 2}), sortFlags({"UNIQUESORT"})), "0"},
    });
}

TEST_F(Builtins, ArraySortCallsScriptComparisonFunctions)
{
    // A negative result puts x before y, so y - x sorts from high to low. With an empty name the
    // function is left on the stack as a value and can be passed on directly.
    std::string descending = Function("", {"x", "y"}, Return(Subtract(GetVar("y"), GetVar("x"))));
    // Claims that x comes after y for both orders of the same pair. That breaks the ordering which
    // std::sort demands of a comparison, so the sort has to cope with answers that cannot all
    // hold.
    std::string contradicting = Function("", {"x", "y"}, Return(PushInt(1)));
    // These are actions that build the array, so each use below makes a fresh one and no sort sees
    // the result of another.
    std::string values = List({PushInt(4), PushInt(11), PushInt(2), PushInt(7), PushInt(5), PushInt(1)});
    // The contradicting case is sorted a second time, by number through the flag 16, so that the
    // check does not depend on the order the first sort left. Compared as text, 11 would come
    // before 2.
    Expect({
        {"descending", Method(values, "sort", {descending}), "11,7,5,4,2,1"},
        // Whatever order a contradicting function makes, no element is lost.
        {"contradicting", Method(Method(values, "sort", {contradicting}), "sort", {PushInt(16)}), "1,2,4,5,7,11"},
    });

    // A jump record is five bytes long and its distance counts from the end of the record, so -5
    // leads back to the jump itself and the function does not return.
    std::string endless = Function("", {"x", "y"}, Branch(0x99, -5));
    // Ensures that the last line looked at below comes from the next movie.
    Lines.clear();
    // The assignment to after follows the sort in the same script. If only the comparison function
    // were stopped, it would still run and set the variable.
    RunMovie(SetVar("r", Method(values, "sort", {endless})) + SetVar("after", PushInt(1)), 6);
    EXPECT_EQ(Player.GetVariable("after"), "");  // the script was stopped
    // Asking an empty vector for its last element is undefined, so the test has to stop here if
    // nothing was traced.
    ASSERT_FALSE(Lines.empty());
    EXPECT_NE(Lines.back().find("ran too long"), std::string::npos);
}

TEST_F(Builtins, HostileArraysAndTextsStayBounded)
{
    // Rounds that double an array and a text, past their bounds.
    std::string setup = SetVar("a", List({PushInt(1)})) + SetVar("s", PushString("abcd"));
    for (int i = 0; i < 19; ++i) {
        setup += SetVar("a", Method(GetVar("a"), "concat", {GetVar("a")}));
        setup += SetVar("s", Add(GetVar("s"), GetVar("s")));
    }
    setup += SetVar("huge", New("Array")) + SetMember(GetVar("huge"), "length", Number(3e9)) +
             SetVar("huge", Method(GetVar("huge"), "concat", {GetVar("huge")})) +
             SetVar("cycle", List({PushInt(1)})) + SetMember(GetVar("cycle"), "1", GetVar("cycle"));
    const std::vector<sCase> cases = {
        {"doubled length", GetMember(GetVar("a"), "length"), "524288"},
        {"last element kept", GetMember(GetVar("a"), std::to_string(MaxMadeElements - 1)), "1"},
        {"first element dropped", GetMember(GetVar("a"), std::to_string(MaxMadeElements)), ""},
        {"length past 2^32 - 1", GetMember(GetVar("huge"), "length"), "4294967295"},
        {"doubled text", GetMember(GetVar("s"), "length"), std::to_string(MaxTextLength)},
        {"an array holding itself", CallFunction("String", {GetVar("cycle")}), "1,"},
        // Left in place, the cycle would keep its objects alive after the movie.
        {"cycle broken", SetMember(GetVar("cycle"), "1", Null()) + PushInt(0), "0"},
    };
    Expect(cases, 6, setup);
}

// Numbers no integer holds (NaN, the infinities, beyond 32 bits) where
// natives need integers: 0 for what is no finite number, then wrapped as
// the reference's text methods and node types wrap, or held within range.
TEST_F(Builtins, NumbersBeyondIntegersTakeTheReferenceRule)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    auto split = [](const std::string& limit) {
        return Method(Method(PushString("a,b,c"), "split", {PushString(","), limit}), "join", {PushString("|")});
    };
    auto make = [](const char* package, const char* name, const std::vector<std::string>& arguments) {
        return PushArguments(arguments) + GetMember(GetVar("flash"), package) + PushString(name) + Op(0x53);
    };
    std::string transform = SetVar("t", New("Object")) + SetMember(GetVar("t"), "ra", Number(inf)) +
                            SetMember(GetVar("t"), "rb", Number(nan)) + SetMember(GetVar("t"), "aa", Number(1e10));
    std::string noise = SetVar("far", New("Object")) + SetMember(GetVar("far"), "x", Number(1e300)) +
                        SetMember(GetVar("far"), "y", Number(-1e300)) + SetVar("farther", New("Object")) +
                        SetMember(GetVar("farther"), "x", Number(1e308)) +
                        SetMember(GetVar("farther"), "y", Number(1e308)) +
                        SetVar("paper", make("display", "BitmapData", {PushInt(2), PushInt(2), PushBoolean(false)})) +
                        Method(GetVar("paper"), "perlinNoise",
                               {PushInt(1), PushInt(1), PushInt(2), PushInt(0), PushBoolean(false), PushBoolean(true),
                                PushInt(7), PushBoolean(true), List({GetVar("far"), GetVar("farther")})}) +
                        Op(0x17);
    std::string setup = SetVar("box", CallFunction("createEmptyMovieClip", {PushString("box"), PushInt(1)})) +
                        SetVar("tint", New("Color", {GetVar("box")})) + transform +
                        Method(GetVar("tint"), "setTransform", {GetVar("t")}) + Op(0x17) +
                        SetVar("read", Method(GetVar("tint"), "getTransform")) +
                        SetMember(GetVar("box"), "_alpha", Number(inf)) + noise;
    Expect(
        {
            {"XMLNode(Infinity) type", GetMember(New("XMLNode", {Number(inf), PushString("x")}), "nodeType"), "0"},
            {"XMLNode(NaN) type", GetMember(New("XMLNode", {Number(nan), PushString("x")}), "nodeType"), "0"},
            {"XMLNode(2^32 + 1) type", GetMember(New("XMLNode", {Number(4294967297.0), PushString("x")}), "nodeType"),
             "1"},
            {"charAt(Infinity)", Method(PushString("abc"), "charAt", {Number(inf)}), "a"},
            {"charAt(2^32 + 1)", Method(PushString("abc"), "charAt", {Number(4294967297.0)}), "b"},
            {"charCodeAt(-1e300)", Method(PushString("abc"), "charCodeAt", {Number(-1e300)}), "97"},
            {"substr(1, Infinity)", Method(PushString("abcdef"), "substr", {PushInt(1), Number(inf)}), ""},
            {"substr(1e300)", Method(PushString("abcdef"), "substr", {Number(1e300)}), "abcdef"},
            {"substring(2, 1e10)", Method(PushString("abcdef"), "substring", {PushInt(2), Number(1e10)}), "cdef"},
            {"slice(-Infinity)", Method(PushString("abcdef"), "slice", {Number(-inf)}), "abcdef"},
            {"split limit Infinity", split(Number(inf)), ""},
            {"split limit 1e10", split(Number(1e10)), "a|b|c"},
            // Array(n) cuts n to 32 bits: 1e10 is beyond them and gives the
            // lowest integer, a negative length that the array keeps (it is
            // empty); it does not wrap.
            {"Array(1e10) length", GetMember(New("Array", {Number(1e10)}), "length"), "-2147483648"},
            {"Array(2^31 - 1.5) length", GetMember(New("Array", {Number(2147483645.5)}), "length"), "2147483645"},
            {"Color ra Infinity", GetMember(GetVar("read"), "ra"), "0"},
            {"Color rb NaN", GetMember(GetVar("read"), "rb"), "0"},
            {"Color aa 1e10", GetMember(GetVar("read"), "aa"), "12799.609375"},
            {"_alpha Infinity", GetMember(GetVar("box"), "_alpha"), "0"},
            {"blur quality Infinity", GetMember(make("filters", "BlurFilter", {PushInt(4), PushInt(4), Number(inf)}),
                                                "quality"),
             "0"},
            // The second octave's offset overflows: a sample that is no number paints 0.
            {"noise far away", Method(GetVar("paper"), "getPixel", {PushInt(0), PushInt(0)}), "0"},
        },
        8, setup);
}

TEST_F(Builtins, ObjectsAndFunctionMethods)
{
    std::string setup = SetVar("o", New("Object")) + SetMember(GetVar("o"), "x", PushInt(1)) +
                        Function("plusX", {"n"}, Return(Add(GetMember(GetVar("this"), "x"), GetVar("n")))) +
                        Function("root", {}, Return(GetVar("_root"))) + Function("text", {}, Return(PushString("t"))) +
                        SetVar("p", New("Object")) + SetMember(GetVar("p"), "valueOf", GetVar("root")) +
                        SetMember(GetVar("p"), "toString", GetVar("text")) +
                        Function("logA", {}, SetVar("log", Add(GetVar("log"), PushString("a"))) + Return(PushInt(1))) +
                        Function("logB", {}, SetVar("log", Add(GetVar("log"), PushString("b"))) + Return(PushInt(2))) +
                        SetVar("a", New("Object")) + SetMember(GetVar("a"), "valueOf", GetVar("logA")) +
                        SetVar("b", New("Object")) + SetMember(GetVar("b"), "valueOf", GetVar("logB")) +
                        SetVar("s", New("String", {PushString("str")})) + SetMember(GetVar("s"), "toString", GetVar("text"));
    // The order in which an operation calls the valueOf of its sides.
    auto order = [](const std::string& operation) {
        return SetVar("log", PushString("")) + Discard(GetVar("a") + GetVar("b") + operation) + GetVar("log");
    };
    const std::vector<sCase> cases = {
        {"hasOwnProperty(\"x\")", Method(GetVar("o"), "hasOwnProperty", {PushString("x")}), "true"},
        {"hasOwnProperty(\"y\")", Method(GetVar("o"), "hasOwnProperty", {PushString("y")}), "false"},
        {"toString()", Method(GetVar("o"), "toString"), "[object Object]"},
        {"Object's toString on a String object",
         Method(GetMember(GetMember(GetVar("Object"), "prototype"), "toString"), "call", {GetVar("s")}),
         "[object Object]"},
        {"Object's toString on a clip", Method(GetVar("_root"), "toString"), "[object Object]"},
        {"Object's toString on a function",
         Method(GetMember(GetMember(GetVar("Object"), "prototype"), "toString"), "call", {GetVar("text")}),
         "[type Function]"},
        {"valueOf() is itself", Equals(Method(GetVar("o"), "valueOf"), GetVar("o")), "true"},
        {"a clip from valueOf is the primitive", Add(PushString(""), GetVar("p")), "_level0"},
        {"an object from valueOf is not", Add(PushString(""), GetVar("o")), "[object Object]"},
        {"concat reads its arguments through toString", Method(PushString(""), "concat", {GetVar("p")}), "t"},
        {"a String object reads as its text without toString", Method(PushString(""), "concat", {GetVar("s")}),
         "str"},
        {"String.prototype.valueOf reads another object through toString",
         Method(GetMember(GetMember(GetVar("String"), "prototype"), "valueOf"), "call", {GetVar("p")}), "t"},
        {"the version 4 a + b converts a first", order(Op(0x0A)), "ab"},
        {"a clip compared with an object takes its primitive value",
         SetVar("log", PushString("")) + Discard(GetVar("_root") + GetVar("a") + Op(0x49)) + GetVar("log"), "a"},
        {"a clip equals an object whose valueOf gives it", GetVar("_root") + GetVar("p") + Op(0x49), "true"},
        {"a clip is not its path", GetVar("_root") + PushString("_level0") + Op(0x49), "false"},
        {"a - b converts b first", order(Op(0x0B)), "ba"},
        {"a * b converts b first", order(Op(0x0C)), "ba"},
        {"a / b converts b first", order(Op(0x0D)), "ba"},
        {"a % b converts b first", order(Op(0x3F)), "ba"},
        {"a & b converts b first", order(Op(0x60)), "ba"},
        {"a << b converts b first", order(Op(0x63)), "ba"},
        {"a + b converts b first", order(Op(0x47)), "ba"},
        {"a text field reads as its path whatever toString it has",
         Discard(Method(GetVar("this"), "createTextField",
                        {PushString("f"), PushInt(1), PushInt(0), PushInt(0), PushInt(9), PushInt(9)})) +
             SetMember(GetVar("f"), "toString", GetVar("text")) + GetVar("f"),
         "_level0.f"},
        {"a clip without valueOf is its own primitive", SetMember(GetVar("_root"), "valueOf", PushInt(1)) +
         Add(PushUndefined(), GetVar("_root")), "NaN"},
        {"arrays inherit Object.prototype", Method(List({PushInt(1)}), "hasOwnProperty", {PushString("0")}),
         "true"},
        {"Math.max.apply", Method(GetMember(GetVar("Math"), "max"), "apply",
                                  {Null(), List({PushInt(1), PushInt(5), PushInt(2)})}),
         "5"},
        {"Math.min.call", Method(GetMember(GetVar("Math"), "min"), "call", {Null(), PushInt(4), PushInt(3)}), "3"},
        {"plusX.call(o, 2)", Method(GetVar("plusX"), "call", {GetVar("o"), PushInt(2)}), "3"},
        {"plusX.apply(o, [5])", Method(GetVar("plusX"), "apply", {GetVar("o"), List({PushInt(5)})}), "6"},
    };
    Expect(cases, 6, setup);
}

TEST_F(Builtins, EqualityCallsValueOfAsEachVersionDoes)
{
    // a, b and self log "a", "b" and "s" from their valueOf; a gives 1, b 2, self itself.
    std::string setup =
        Function("logA", {}, SetVar("log", Add(GetVar("log"), PushString("a"))) + Return(PushInt(1))) +
        Function("logB", {}, SetVar("log", Add(GetVar("log"), PushString("b"))) + Return(PushInt(2))) +
        Function("logSelf", {}, SetVar("log", Add(GetVar("log"), PushString("s"))) + Return(GetVar("this"))) +
        SetVar("a", New("Object")) + SetMember(GetVar("a"), "valueOf", GetVar("logA")) +
        SetVar("b", New("Object")) + SetMember(GetVar("b"), "valueOf", GetVar("logB")) +
        SetVar("self", New("Object")) + SetMember(GetVar("self"), "valueOf", GetVar("logSelf"));
    // The calls a == b makes, then its result.
    auto logged = [](const std::string& left, const std::string& right) {
        return SetVar("log", PushString("")) + SetVar("same", Equals(left, right)) +
               Add(Add(GetVar("log"), PushString(" ")), GetVar("same"));
    };
    const std::vector<sVersionCase> cases = {
        {"two objects", logged(GetVar("a"), GetVar("b")), "ba false", " false"},
        {"an object and itself", logged(GetVar("self"), GetVar("self")), "ss true", " true"},
        {"undefined and an object", logged(PushUndefined(), GetVar("self")), "ss false", "s false"},
        {"an object and its number", logged(GetVar("a"), PushInt(1)), "a true", "a true"},
        {"null and undefined", logged(Null(), PushUndefined()), " true", " true"},
        {"a hexadecimal text", logged(PushString("0x10"), PushInt(16)), " false", " true"},
        {"a text that is no number", logged(PushString("x"), Number(NAN)), " false", " false"},
    };
    ExpectInVersions5And6(cases, setup);
}

TEST_F(Builtins, ConversionsFindMethodsBehindGettersButNotThroughResolve)
{
    std::string setup = Function("seven", {}, Return(PushInt(7))) + Function("giveSeven", {}, Return(GetVar("seven"))) +
                        SetVar("g", New("Object")) +
                        Discard(Method(GetVar("g"), "addProperty",
                                       {PushString("valueOf"), GetVar("giveSeven"), Null()})) +
                        SetVar("r", New("Object")) + SetMember(GetVar("r"), "__resolve", GetVar("giveSeven"));
    Expect({
        {"valueOf from a getter", Subtract(GetVar("g"), PushInt(0)), "7"},
        {"no valueOf through __resolve", Subtract(GetVar("r"), PushInt(0)), "NaN"},
    }, 6, setup);
}

TEST_F(Builtins, DatesReadTheirFieldsInLocalTimeAsTheCLibraryDoes)
{
    cTimeZone zone(FarEast);
    // 2004-02-29 13:45:30.250 UTC, a Sunday.
    const double instant = 1078062330250.0;
    std::time_t seconds = static_cast<std::time_t>(instant / 1000);
    std::tm local = *std::localtime(&seconds);
    std::string date = New("Date", {Number(instant)});
    auto field = [&](const char* getter) { return Method(date, getter); };
    std::string setup = SetVar("offset", field("getTimezoneOffset")) + SetVar("text", field("toString"));
    const std::vector<sCase> cases = {
        {"getFullYear", field("getFullYear"), std::to_string(local.tm_year + 1900)},
        {"getYear", field("getYear"), std::to_string(local.tm_year)},
        {"getMonth", field("getMonth"), std::to_string(local.tm_mon)},
        {"getDate", field("getDate"), std::to_string(local.tm_mday)},
        {"getDay", field("getDay"), std::to_string(local.tm_wday)},
        {"getHours", field("getHours"), std::to_string(local.tm_hour)},
        {"getMinutes", field("getMinutes"), std::to_string(local.tm_min)},
        {"getSeconds", field("getSeconds"), std::to_string(local.tm_sec)},
        {"getMilliseconds", field("getMilliseconds"), "250"},
        {"getUTCFullYear", field("getUTCFullYear"), "2004"},
        {"getUTCMonth", field("getUTCMonth"), "1"},
        {"getUTCDate", field("getUTCDate"), "29"},
        {"getUTCDay", field("getUTCDay"), "0"},
        {"getUTCHours", field("getUTCHours"), "13"},
        {"getTime", field("getTime"), "1078062330250"},
        {"new Date() by the clock hook", Method(New("Date"), "getTime"), "1078062330250"},
        {"a date of one number keeps its fraction", Method(New("Date", {Number(1234.75)}), "getTime"), "1234.75"},
        {"a date of fields drops it", Method(New("Date", {PushInt(2004), PushInt(0), PushInt(1), PushInt(0), PushInt(0),
                                                         PushInt(0), Number(5.5)}), "getMilliseconds"), "5"},
    };
    Expect(cases, 6, setup);
    // The offset joins local and UTC time; the text is made of both.
    int offset = std::stoi(Player.GetVariable("offset"));
    int localMinutes = local.tm_hour * 60 + local.tm_min, utcMinutes = 13 * 60 + 45;
    EXPECT_EQ(((utcMinutes - localMinutes - offset) % 1440 + 1440) % 1440, 0) << offset;
    static const char* const Weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int east = -offset;
    char text[80];
    snprintf(text, sizeof text, "%s %s %d %02d:%02d:%02d GMT%c%02d%02d %d", Weekdays[local.tm_wday],
             Months[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, east < 0 ? '-' : '+',
             std::abs(east) / 60, std::abs(east) % 60, local.tm_year + 1900);
    EXPECT_EQ(Player.GetVariable("text"), text);
}

// Checks dates made from separate fields, setters whose values run over, and the ends of the date
// range. The setters return the new time, which setup does not need, so Op(0x17) drops it from the
// stack.
TEST_F(Builtins, DatesFromFieldsSettersAndFarYears)
{
    cTimeZone zone(FarEast);
    auto fields = [](const std::vector<int>& values) {
        std::vector<std::string> pushes;
        for (int value : values)
            pushes.push_back(PushInt(value));
        return pushes;
    };
    auto utc = [&](const std::vector<int>& values) { return Method(GetVar("Date"), "UTC", fields(values)); };
    // Builds the date from local fields and reads a local field back. The expected value is then
    // the one put in, whatever the zone's offset, provided both conversions agree.
    auto local = [&](const std::vector<int>& values, const char* getter) {
        return Method(New("Date", fields(values)), getter);
    };
    auto at = [](double time, const char* getter) { return Method(New("Date", {Number(time)}), getter); };
    // d: Jan 31, then month 1 (Feb 31 is Mar 2); e: Feb 29 23:30, then hour 25.
    std::string setup = SetVar("d", New("Date", fields({2004, 0, 31, 10}))) +
                        Method(GetVar("d"), "setMonth", {PushInt(1)}) + Op(0x17) +
                        SetVar("e", New("Date", fields({2004, 1, 29, 23, 30}))) +
                        Method(GetVar("e"), "setHours", {PushInt(25)}) + Op(0x17) +
                        SetVar("f", New("Date", {Number(0)})) +
                        Method(GetVar("f"), "setUTCFullYear", fields({2010, 11, 31})) + Op(0x17);
    // Months count from 0, so "2/2" is March 2. Setting month 1 on January 31 asks for February
    // 31, two days past the 29 of 2004. Hour 25 on February 29 is 01:30 on March 1, read as "2/1".
    auto monthAndDay = [](const char* date) {
        return Add(Add(Method(GetVar(date), "getMonth"), PushString("/")), Method(GetVar(date), "getDate"));
    };
    // Dates reach 8.64e15 milliseconds, or 100 million days, to either side of 1970. One
    // millisecond more is still exact as a double but no longer a date.
    std::string invalid = New("Date", {Number(8.64e15 + 1)});
    // Years from 0 to 99 count from 1900, so 99 means 1999 and 4 means 1904. Month 13 carries over
    // to February 2005. Years 1600 and 3000 have to convert to local time and back without a
    // shift, and the first day must still have local hours. A setter does not make an invalid date
    // valid again.
    const std::vector<sCase> cases = {
        {"Date.UTC(2004, 1, 29)", utc({2004, 1, 29}), "1078012800000"},
        {"Date.UTC(99, 0)", utc({99, 0}), "915148800000"},
        {"Date.UTC(2004, 13)", utc({2004, 13}), "1107216000000"},
        {"new Date(2004, 1, 29, 13) hours", local({2004, 1, 29, 13}, "getHours"), "13"},
        {"new Date(4, 0) year", local({4, 0}, "getFullYear"), "1904"},
        {"Jan 31, setMonth(1)", monthAndDay("d"), "2/2"},
        {"Feb 29, setHours(25)", monthAndDay("e"), "2/1"},
        {"setUTCFullYear(2010, 11, 31)", Method(GetVar("f"), "getUTCDate"), "31"},
        {"year 3000 in local time", local({3000, 6, 1, 12}, "getHours"), "12"},
        {"year 1600 in local time", local({1600, 0, 1, 12}, "getDate"), "1"},
        {"year -50000", Method(New("Date", {utc({-50000, 0, 1})}), "getUTCFullYear"), "-50000"},
        {"the last day", at(8.64e15, "getUTCFullYear"), "275760"},
        {"the first day", at(-8.64e15, "getUTCFullYear"), "-271821"},
        {"local time of the first day", CallFunction("isNaN", {at(-8.64e15, "getHours")}), "false"},
        {"past the last day", Method(invalid, "getTime"), "NaN"},
        {"invalid text", Method(invalid, "toString"), "Invalid Date"},
        {"invalid setMonth", Method(invalid, "setMonth", {PushInt(1)}), "NaN"},
    };
    Expect(cases, 6, setup);
}

TEST_F(Builtins, DateConstructorTakesFieldsUpToTheFirstUndefined)
{
    cTimeZone zone("UTC0");
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const std::string undefined = OpWith(0x96, std::string(1, '\x03'));
    // new Date(1983, 11, day, 22, 43, seconds, 89)
    auto made = [](const std::string& day, const std::string& seconds) {
        return New("Date", {PushInt(1983), PushInt(11), day, PushInt(22), PushInt(43), seconds, PushInt(89)});
    };
    const std::vector<sCase> cases = {
        {"called, with fields", CallFunction("Date", {PushInt(1983), PushInt(11), PushInt(9)}),
         "Sun Feb 29 13:45:30 GMT+0000 2004"},
        {"called, with one number", CallFunction("Date", {Number(0)}), "Sun Feb 29 13:45:30 GMT+0000 2004"},
        {"all fields", Method(made(PushInt(9), PushInt(54)), "getTime"), "439857834089"},
        {"undefined day ends the fields", Method(made(undefined, undefined), "getTime"), "439084800000"},
        {"undefined seconds end them", Method(made(PushInt(1), undefined), "getTime"), "439166580000"},
        {"undefined month", Method(New("Date", {PushInt(1983), undefined, PushInt(5)}), "getTime"), "410227200000"},
        {"infinite day", Method(made(Number(inf), Number(inf)), "getTime"), "Infinity"},
        {"its text", Method(made(Number(inf), Number(inf)), "toString"), "Sun Jan 1 00:00:00 GMT+0000 1970"},
        {"negative infinity", Method(made(Number(-inf), Number(-inf)), "getTime"), "-Infinity"},
        {"both infinities", Method(made(Number(inf), Number(-inf)), "getTime"), "NaN"},
        {"an infinity and NaN", Method(made(Number(inf), Number(nan)), "getTime"), "NaN"},
    };
    Expect(cases, 7);
    // Null is a number as the version converts it: 0 before version 7, NaN from it.
    const std::string null = OpWith(0x96, std::string(1, '\x02'));
    Expect({{"null day", Method(made(null, PushInt(54)), "getTime"), "439080234089"}}, 6);
    Expect({{"null day", Method(made(null, PushInt(54)), "getTime"), "NaN"}}, 7);
}

TEST_F(Builtins, ASnativeTwoZeroTellsWhetherTheCallingFunctionRunsUnderNew)
{
    const std::string null = OpWith(0x96, std::string(1, '\x02'));
    // Each probe records in "seen" what ASnative(2, 0) answered inside it.
    std::string setup = SetVar("ASnew", CallFunction("ASnative", {PushInt(2), PushInt(0)})) +
                        Function("direct", {}, SetVar("seen", CallFunction("ASnew", {}))) +
                        Function("applied", {}, SetVar("seen", Method(GetVar("ASnew"), "apply", {null, List({})}))) +
                        Function("inner", {}, Return(CallFunction("ASnew", {}))) +
                        Function("nested", {}, SetVar("seen", CallFunction("inner", {})));
    auto seen = [](const std::string& call) { return SetVar("seen", PushString("")) + Discard(call) + GetVar("seen"); };
    const std::vector<sCase> cases = {
        {"outside functions", CallFunction("ASnew", {}), "false"},
        {"called", seen(CallFunction("direct", {})), "false"},
        {"new", seen(New("direct", {})), "true"},
        {"through apply, called", seen(CallFunction("applied", {})), "false"},
        {"through apply, new", seen(New("applied", {})), "true"},
        {"in a function called by a constructor", seen(New("nested", {})), "false"},
    };
    // Function.apply is there from version 6.
    for (uint8_t version : {6, 7})
        Expect(cases, version, setup);
}

TEST_F(Builtins, KeysAndMouseGoThroughTheHooks)
{
    // Codes as the hooks see them: the left arrow is held, and the last key was A.
    HeldKeys = {37};
    LastKey = 65;
    std::string key = GetVar("Key");
    // getAscii turns the last key into a small a, 97, because Shift is not held. hide and show
    // return whether the mouse was visible before the call, 1 or 0, so the four calls in this
    // order read 1, 0, 0, 1.
    Expect({
        {"isDown(LEFT)", Method(key, "isDown", {GetMember(key, "LEFT")}), "true"},
        {"isDown(UP)", Method(key, "isDown", {GetMember(key, "UP")}), "false"},
        {"getCode()", Method(key, "getCode"), "65"},
        {"getAscii()", Method(key, "getAscii"), "97"},
        {"isToggled(CAPSLOCK)", Method(key, "isToggled", {GetMember(key, "CAPSLOCK")}), "false"},
        {"SPACE + ENTER", Add(GetMember(key, "SPACE"), GetMember(key, "ENTER")), "45"},
        {"hide()", Method(GetVar("Mouse"), "hide"), "1"},
        {"hide() again", Method(GetVar("Mouse"), "hide"), "0"},
        {"show()", Method(GetVar("Mouse"), "show"), "0"},
        {"show() again", Method(GetVar("Mouse"), "show"), "1"},
    });
    // A call that changes nothing still reaches the hook. The parentheses keep the macro from
    // taking the commas in the braces as separators of its arguments.
    EXPECT_EQ(MouseShown, (std::vector<bool>{false, false, true, true}));
    // The 16 comes from getAscii asking for Shift; isToggled asks nothing here. This has to be
    // checked before the next movie, which asks for Shift again.
    EXPECT_EQ(AskedKeys, (std::vector<int>{37, 38, 16}));
    // Replaces the left arrow with Shift and leaves LastKey at 65, so the same key now reads as a
    // capital A.
    HeldKeys = {16};
    Expect({{"getAscii() with Shift", Method(key, "getAscii"), "65"}});
}

TEST_F(Builtins, EmptyHooksGiveQuietAnswers)
{
    // A movie without actions, played only so that the player has a root for the other interpreter
    // to work on.
    RunMovie("", 6);
    // Default hooks hold empty functions, and calling an empty std::function throws. The
    // interpreter must therefore notice them and answer by itself.
    cInterpreter bare(6, sScriptHooks());
    // Without a hook the draws are not fixed, so the random cases check only that the result lies
    // below the limit.
    std::string script = SetVar("timer", CallFunction("getTimer", {})) +
                         SetVar("chance", Less(CallFunction("random", {PushInt(5)}), PushInt(5))) +
                         SetVar("fraction", Less(Math("random", {}), PushInt(1))) +
                         SetVar("down", Method(GetVar("Key"), "isDown", {PushInt(37)})) +
                         SetVar("code", Method(GetVar("Key"), "getCode")) +
                         SetVar("hidden", Method(GetVar("Mouse"), "hide")) +
                         SetVar("year", Method(New("Date"), "getFullYear"));
    ASSERT_TRUE(bare.Run(*Player.Root(), reinterpret_cast<const uint8_t*>(script.data()), script.size()));
    // Variables are read through the bare interpreter from the same root the script ran on, and
    // turned into text by the rules of version 6.
    auto read = [&](const char* name) { return ToString(bare.GetVariable(*Player.Root(), name), 6); };
    EXPECT_EQ(read("timer"), "0");
    EXPECT_EQ(read("chance"), "true");
    EXPECT_EQ(read("fraction"), "true");
    EXPECT_EQ(read("down"), "false");
    EXPECT_EQ(read("code"), "0");
    EXPECT_EQ(read("hidden"), "1");
    // With no clock hook, new Date() falls back on the real time, so the year is compared with
    // that of the C library.
    std::time_t now = std::time(nullptr);
    EXPECT_EQ(read("year"), std::to_string(std::localtime(&now)->tm_year + 1900));
}
