#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "player/actions/characters.h"
#include "player/actions/conversions.h"
#include "player/actions/number_text.h"
#include "player/actions/operations.h"
#include "player/actions/value.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

const cValue Undefined;
const cValue Null = cValue::Null();

cValue N(double number)
{
    return cValue::Number(number);
}

cValue S(const char* text)
{
    return cValue::String(text);
}

cValue B(bool value)
{
    return cValue::Boolean(value);
}

cValue Make(eObjectKind kind)
{
    return cValue::Object(std::make_shared<cObject>(kind));
}

// Two plain objects that live through all tests.
const cValue Plain = Make(eObjectKind::Object);
const cValue OtherPlain = Make(eObjectKind::Object);
// One NaN, copied wherever it is used; every N(NaN) is another.
const cValue SameNaN = N(NaN);

// A value as its typeof and its version 7 text, which tells every result apart.
std::string Describe(const cValue& value)
{
    return ActionOp::TypeOf(value).AsString() + " " + ToString(value, 7);
}

bool SameNumber(double a, double b)
{
    return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b);
}

}  // namespace

TEST(ActionValues, ReadNumbersFromText)
{
    const std::string manyDigits(400, '9');
    struct sCase {
        std::string Text;
        int Version;
        double Expected;
    } cases[] = {
        {"12", 5, 12},          {" \t12", 5, 12},          {"12 ", 5, NaN},       {"-1.5e3", 5, -1500},      {"+.5", 5, 0.5},
        {"5.", 5, 5},           {"1E-2", 5, 0.01},          {"007", 5, 7},             {"-0", 5, -0.0},
        {"1e", 5, NaN},         {"12abc", 5, NaN},          {"1 2", 5, NaN},           {".", 5, NaN},
        {"--1", 5, NaN},        {"inf", 5, NaN},            {"nan", 5, NaN},           {"Infinity", 5, NaN},
        {"-Infinity", 7, NaN},  {"0x1A", 6, 26},            {"0X1a", 6, 26},           {"-0x10", 6, NaN},
        {" 0x1A", 6, NaN},      {"0x-2", 6, -2},            {" 013", 6, 13},           {"+013", 6, 11},
        {"0x", 6, NaN},         {"0x1G", 6, NaN},           {"0x1A", 5, NaN},          {"", 5, NaN},
        {"  ", 7, NaN},         {"", 4, 0},                 {"abc", 4, 0},             {"2.5", 4, 2.5},
        {"1e400", 5, Inf},      {"-1e400", 5, -Inf},        {"1e-400", 5, 0},          {manyDigits, 5, Inf},
        {"1e99999999999999999999", 5, Inf},                 {"0.000001e-99999999999999999999", 5, 0},
        {"013", 6, 11},         {"-013", 6, -11},           {"019", 6, 19},            {"013", 5, 13},
        {"0", 6, 0},            {"01.5", 6, 1.5},
    };
    for (const sCase& c : cases) {
        double number = ToNumber(cValue::String(c.Text), c.Version);
        EXPECT_TRUE(SameNumber(number, c.Expected)) << '"' << c.Text << "\" version " << c.Version << " read " << number;
    }
}

TEST(ActionValues, ConvertKindsToNumbers)
{
    struct sCase {
        cValue Value;
        int Version;
        double Expected;
    } cases[] = {
        {Undefined, 6, 0}, {Undefined, 7, NaN}, {Null, 6, 0},  {Null, 7, NaN},
        {B(true), 4, 1},   {B(false), 7, 0},    {N(-2.5), 5, -2.5}, {Plain, 6, NaN},
    };
    for (const sCase& c : cases)
        EXPECT_TRUE(SameNumber(ToNumber(c.Value, c.Version), c.Expected))
            << Describe(c.Value) << " version " << c.Version;
}

TEST(ActionValues, WriteNumbersAsText)
{
    struct sCase {
        double Number;
        const char* Expected;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-123.456, "-123.456"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {999999999999999.0, "999999999999999"},
        {9007199254740993.0, "9.00719925474099e+15"},
        {1e15, "1e+15"},
        {-123456789012345680000.0, "-1.23456789012346e+20"},
        {-1.5e300, "-1.5e+300"},
        {0.00001, "0.00001"},
        {0.0000152587890625, "0.0000152587890625"},
        {0.000001, "1e-6"},
        {7.62939453125e-6, "7.62939453125e-6"},
        {4096.000244140625, "4096.00024414063"},
        {-2.384185791015625e-7, "-2.38418579101563e-7"},
        {1.0622118484416452e-11, "1.06221184844165e-11"},
        {9.999998874708165e-10, "9.99999887470816e-10"},
        {9.999999999999996e-6, "0.00001"},
        {2147483647.0, "2147483647"},
        {4294967296.5, "4294967296.5"},
        {1e-7, "1e-7"},
        {1.25e-7, "1.25e-7"},
        {5e-324, "4.94065645841247e-324"},
        {NaN, "NaN"},
        {Inf, "Infinity"},
        {-Inf, "-Infinity"},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(NumberToText(c.Number), c.Expected);
}

TEST(ActionValues, ConvertKindsToTextAndTruth)
{
    struct sCase {
        cValue Value;
        int Version;
        const char* Text;
        bool Truth;
    } cases[] = {
        {Undefined, 6, "", false},
        {Undefined, 7, "undefined", false},
        {Null, 5, "null", false},
        {B(true), 4, "1", true},
        {B(false), 4, "0", false},
        {B(true), 5, "true", true},
        {N(0), 5, "0", false},
        {N(NaN), 5, "NaN", false},
        {N(-2), 4, "-2", true},
        {S("5"), 4, "5", true},
        {S("abc"), 4, "abc", false},
        {S("abc"), 6, "abc", false},
        {S("0"), 6, "0", false},
        {S("0x1"), 6, "0x1", true},
        {S("abc"), 7, "abc", true},
        {S("0"), 7, "0", true},
        {S(""), 7, "", false},
        {Plain, 6, "[object Object]", true},
        {Make(eObjectKind::Function), 6, "[type Function]", true},
    };
    for (const sCase& c : cases) {
        EXPECT_EQ(ToString(c.Value, c.Version), c.Text) << "version " << c.Version;
        EXPECT_EQ(ToBoolean(c.Value, c.Version), c.Truth) << Describe(c.Value) << " version " << c.Version;
    }
}

TEST(ActionValues, ConvertToIntegers)
{
    struct sCase {
        cValue Value;
        double Integer;
        int32_t Int32;
        uint32_t Uint32;
    } cases[] = {
        {N(3.7), 3, 3, 3},
        {N(-3.7), -3, -3, 4294967293u},
        {N(4294967296.0 + 5), 4294967301.0, 5, 5},
        {N(2147483648.0), 2147483648.0, INT32_MIN, 2147483648u},
        {N(-1), -1, -1, 4294967295u},
        {N(1e20), 1e20, 1661992960, 1661992960u},
        {N(NaN), 0, 0, 0},
        {N(-Inf), -Inf, 0, 0},
        {S("0x10"), 16, 16, 16},
    };
    for (const sCase& c : cases) {
        EXPECT_EQ(ToInteger(c.Value, 6), c.Integer) << Describe(c.Value);
        EXPECT_EQ(ToInt32(c.Value, 6), c.Int32) << Describe(c.Value);
        EXPECT_EQ(ToUint32(c.Value, 6), c.Uint32) << Describe(c.Value);
    }
}

// Numbers as the integers of C++: clamped to the type or to a range, with
// 0 for what is no finite number, or wrapped modulo 2^32.
TEST(ActionValues, NumbersBecomeIntegersClampedOrWrapped)
{
    struct sCase {
        double Number;
        int32_t Clamped;
        uint8_t Byte;
        size_t Index;  // within 1 to 10
        int64_t Wide;
        int32_t Wrapped;
    } cases[] = {
        {NaN, 0, 0, 1, 0, 0},
        {Inf, 0, 0, 1, 0, 0},
        {-Inf, 0, 0, 1, 0, 0},
        {0.0, 0, 0, 1, 0, 0},
        {-0.0, 0, 0, 1, 0, 0},
        {3.7, 3, 3, 3, 3, 3},
        {-3.7, -3, 0, 1, -3, -3},
        {0.5, 0, 0, 1, 0, 0},
        {255.9, 255, 255, 10, 255, 255},
        {2147483648.0, INT32_MAX, 255, 10, 2147483648LL, INT32_MIN},
        {4294967296.0 + 5, INT32_MAX, 255, 10, 4294967301LL, 5},
        {-2147483648.0 - 1, INT32_MIN, 0, 1, -2147483649LL, INT32_MAX},
        {1e20, INT32_MAX, 255, 10, INT64_MAX, 1661992960},
        {1e300, INT32_MAX, 255, 10, INT64_MAX, 0},
        {-1e300, INT32_MIN, 0, 1, INT64_MIN, 0},
    };
    for (const sCase& c : cases) {
        EXPECT_EQ(ClampToInteger<int32_t>(c.Number), c.Clamped) << c.Number;
        EXPECT_EQ(ClampToInteger<uint8_t>(c.Number), c.Byte) << c.Number;
        EXPECT_EQ(ClampToInteger<size_t>(c.Number, 1, 10), c.Index) << c.Number;
        EXPECT_EQ(ClampToInteger<int64_t>(c.Number), c.Wide) << c.Number;
        EXPECT_EQ(NumberToInt32(c.Number), c.Wrapped) << c.Number;
        EXPECT_EQ(NumberToUint32(c.Number), static_cast<uint32_t>(c.Wrapped)) << c.Number;
    }
    EXPECT_EQ(ClampToInteger<uint64_t>(1e30), UINT64_MAX);
}

TEST(ActionValues, BinaryOperations)
{
    using namespace ActionOp;
    struct sCase {
        cValue (*Operation)(const cValue&, const cValue&, const cConverter&);
        cValue Left, Right;
        int Version;
        const char* Expected;
    } cases[] = {
        {Add, N(1), S("2"), 4, "number 3"},
        {Add, S("a"), N(1), 4, "number 1"},
        {Add, S("a"), N(1), 5, "number NaN"},
        {Subtract, N(5), N(7), 5, "number -2"},
        {Multiply, S("3"), B(true), 5, "number 3"},
        {Divide, N(1), N(4), 4, "number 0.25"},
        {Divide, N(1), S("0"), 4, "string #ERROR#"},
        {Divide, N(1), N(0), 5, "number Infinity"},
        {Divide, N(-1), N(0), 5, "number -Infinity"},
        {Divide, N(1), N(-0.0), 6, "number Infinity"},
        {Divide, N(-2), N(-0.0), 7, "number -Infinity"},
        {Divide, N(0), N(0), 5, "number NaN"},
        {Modulo, N(-7), N(3), 5, "number -1"},
        {Modulo, N(5.5), N(2), 5, "number 1.5"},
        {Modulo, N(1), N(0), 5, "number NaN"},
        {Add2, S("a"), N(1), 5, "string a1"},
        {Add2, N(1), B(true), 5, "number 2"},
        {Add2, N(1), Undefined, 6, "number 1"},
        {Add2, N(1), Undefined, 7, "number NaN"},
        {Add2, S("x"), Undefined, 6, "string x"},
        {Add2, S("x"), Undefined, 7, "string xundefined"},
        {Add2, Plain, N(1), 6, "string [object Object]1"},
        {Equals, S("a"), S("b"), 4, "number 1"},
        {Equals, N(1), S("1"), 5, "boolean true"},
        {Equals, N(1), N(2), 5, "boolean false"},
        {Equals2, Null, Undefined, 6, "boolean true"},
        {Equals2, Undefined, N(0), 6, "boolean false"},
        {Equals2, Null, N(0), 6, "boolean false"},
        {Equals2, N(1), S("1"), 5, "boolean true"},
        {Equals2, S("1"), B(true), 5, "boolean true"},
        {Equals2, S(""), N(0), 6, "boolean false"},
        {Equals2, S("0x10"), N(16), 6, "boolean true"},
        {Equals2, SameNaN, SameNaN, 5, "boolean true"},
        {Equals2, N(NaN), N(NaN), 6, "boolean false"},
        {Equals2, SameNaN, N(NaN), 7, "boolean false"},
        {Equals2, N(0), N(-0.0), 6, "boolean true"},
        {Equals2, S("NaN"), N(NaN), 6, "boolean false"},
        {Equals2, Plain, S("[object Object]"), 6, "boolean true"},
        {Equals2, Plain, Plain, 6, "boolean true"},
        {Equals2, Plain, OtherPlain, 6, "boolean false"},
        {Less, N(1), N(2), 4, "number 1"},
        {Less, S("10"), S("9"), 5, "boolean false"},
        {Less2, S("10"), S("9"), 5, "boolean true"},
        {Less2, N(10), S("9"), 5, "boolean false"},
        {Less2, S("\xC3"), S("a"), 6, "boolean false"},
        {Less2, N(NaN), N(1), 5, "undefined undefined"},
        {Greater, S("b"), S("a"), 6, "boolean true"},
        {Greater, S("x"), N(1), 6, "undefined undefined"},
        {And, N(1), S("0"), 4, "number 0"},
        {Or, N(0), S("abc"), 7, "boolean true"},
        {BitAnd, S("12"), N(10), 5, "number 8"},
        {BitAnd, N(4294967295.0), N(-1), 5, "number -1"},
        {BitOr, N(NaN), N(6), 5, "number 6"},
        {BitXor, N(5), N(3), 5, "number 6"},
        {LShift, N(1), N(31), 5, "number -2147483648"},
        {LShift, N(1), N(33), 5, "number 2"},
        {RShift, N(-8), N(1), 5, "number -4"},
        {URShift, N(-8), N(28), 5, "number 15"},
        {URShift, N(-1), N(0), 5, "number -1"},
        {URShift, N(-1), N(1), 7, "number 2147483647"},
        {URShift, N(2147483648.0), N(32), 6, "number -2147483648"},
        {StringAdd, Undefined, N(2), 7, "string undefined2"},
        {StringEquals, N(1), S("1"), 4, "number 1"},
        {StringEquals, B(true), S("true"), 5, "boolean true"},
        {StringLess, N(10), N(9), 5, "boolean true"},
        {StringGreater, S("b"), S("a"), 6, "boolean true"},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(Describe(c.Operation(c.Left, c.Right, cConverter(c.Version))), c.Expected)
            << Describe(c.Left) << ", " << Describe(c.Right) << ", version " << c.Version;
}

TEST(ActionValues, StrictEqualityAndNot)
{
    struct sCase {
        cValue Left, Right;
        bool Expected;
    } cases[] = {
        {N(1), N(1), true},       {N(1), S("1"), false},       {SameNaN, SameNaN, true},
        {N(NaN), N(NaN), false},  {N(0), N(-0.0), true},
        {Null, Undefined, false}, {Undefined, Undefined, true}, {S("a"), S("a"), true},
        {B(true), B(true), true}, {Plain, Plain, true},         {Plain, OtherPlain, false},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(ActionOp::StrictEquals(c.Left, c.Right).AsBoolean(), c.Expected)
            << Describe(c.Left) << ", " << Describe(c.Right);

    EXPECT_EQ(Describe(ActionOp::Not(N(0), cConverter(4))), "number 1");
    EXPECT_EQ(Describe(ActionOp::Not(S("abc"), cConverter(6))), "boolean true");
    EXPECT_EQ(Describe(ActionOp::Not(S("abc"), cConverter(7))), "boolean false");
}

TEST(ActionValues, TypeOfEveryKind)
{
    struct sCase {
        cValue Value;
        const char* Expected;
    } cases[] = {
        {Undefined, "undefined"}, {Null, "null"},     {B(false), "boolean"},
        {N(1), "number"},         {S(""), "string"},  {Plain, "object"},
        {Make(eObjectKind::MovieClip), "movieclip"},  {Make(eObjectKind::Function), "function"},
        {cValue::Object(nullptr), "null"},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(ActionOp::TypeOf(c.Value).AsString(), c.Expected);
}

TEST(ActionValues, MeasureAndExtractText)
{
    const cValue accented = S("h\xC3\xA9llo");  // "hello" with an e-acute in UTF-8
    struct sCase {
        cValue Text, Index, Count;
        int Version;
        const char* Expected;
    } cases[] = {
        {S("hello"), N(2), N(3), 4, "ell"},
        {S("hello"), N(0), N(2), 4, "he"},
        {S("hello"), N(-5), N(2), 4, "he"},
        {S("hello"), N(4), N(10), 4, "lo"},
        {S("hello"), N(2), N(-1), 4, "ello"},
        {S("hello"), N(9), N(2), 4, ""},
        {S("hello"), N(2.9), N(1.9), 4, "e"},
        {S("hello"), S("x"), N(1), 5, "h"},
        {N(12.5), N(3), N(2), 5, ".5"},
        {accented, N(2), N(2), 6, "\xC3\xA9l"},
        {accented, N(3), N(-1), 6, "llo"},
        {accented, N(2), N(1), 6, "\xC3\xA9"},
        {accented, N(2), N(2), 5, "\xC3\xA9"},
    };
    for (const sCase& c : cases) {
        EXPECT_EQ(ActionOp::StringExtract(c.Text, c.Index, c.Count, cConverter(c.Version)).AsString(), c.Expected)
            << Describe(c.Text) << " from " << Describe(c.Index) << " count " << Describe(c.Count);
    }

    EXPECT_EQ(ActionOp::StringLength(accented, cConverter(6)).AsNumber(), 5);
    EXPECT_EQ(ActionOp::StringLength(accented, cConverter(5)).AsNumber(), 6);
    EXPECT_EQ(ActionOp::StringLength(Undefined, cConverter(7)).AsNumber(), 9);
}

TEST(ActionValues, TextOfEarlyMoviesReadsAsLatin1InUtf8)
{
    EXPECT_EQ(TextAsUtf8("a\xE9\x80", 5), "a\xC3\xA9\xC2\x80");
    EXPECT_EQ(TextAsUtf8("\xC3\xB6", 5), "\xC3\x83\xC2\xB6");
    EXPECT_EQ(TextAsUtf8("\xC3\xB6", 6), "\xC3\xB6");
    EXPECT_EQ(TextAsUtf8("", 4), "");
}

TEST(ActionValues, CharactersAndTheirCodes)
{
    struct sCase {
        cValue Value;
        int Version;
        const char* Char;  // chr of Value, described
        const char* Ord;   // ord of Value (as text), described
    } cases[] = {
        {N(65), 5, "string A", "number 54"},
        {N(0), 5, "string ", "number 48"},
        {N(256), 5, "string ", "number 50"},
        {N(257), 5, "string \x01", "number 50"},
        {N(233), 6, "string \xC3\xA9", "number 50"},
        {N(65536 + 66), 7, "string B", "number 54"},
        {S("\xC3\xA9t\xC3\xA9"), 6, "string ", "number 233"},
        {S("\xC3\xA9t\xC3\xA9"), 5, "string ", "number 195"},
        {S(""), 6, "string ", "number 0"},
        {S(""), 5, "string ", "number 0"},
        {S("A"), 4, "string ", "number 65"},
    };
    for (const sCase& c : cases) {
        EXPECT_EQ(Describe(ActionOp::AsciiToChar(c.Value, cConverter(c.Version))), c.Char)
            << Describe(c.Value) << " version " << c.Version;
        EXPECT_EQ(Describe(ActionOp::CharToAscii(c.Value, cConverter(c.Version))), c.Ord)
            << Describe(c.Value) << " version " << c.Version;
    }
}

TEST(ActionObjects, NamesIgnoreCaseBeforeVersion7)
{
    cObject object;
    object.Set("Name", N(1), 6);
    object.Set("NAME", N(2), 6);
    EXPECT_EQ(object.Names(), std::vector<std::string>{"Name"});
    EXPECT_EQ(object.Get("name", 6).AsNumber(), 2);
    EXPECT_TRUE(object.Get("name", 7).Is(eValueKind::Undefined));

    object.Set("name", N(3), 7);
    EXPECT_EQ(object.Names(), (std::vector<std::string>{"Name", "name"}));
    EXPECT_EQ(object.Get("Name", 7).AsNumber(), 2);
    EXPECT_TRUE(object.Delete("NAME", 6));
    EXPECT_EQ(object.Names(), std::vector<std::string>{"name"});
}

TEST(ActionObjects, NamesFoldTheCaseOfLettersBeyondAscii)
{
    struct sCase {
        const char* A;
        const char* B;
        bool Same;
    } cases[] = {
        {"\xC3\x84", "\xC3\xA4", true},                         // A and a with diaeresis
        {"\xD3\xA4", "\xD3\xA5", true},                         // Cyrillic I with diaeresis
        {"\xC7\xB3\xC7\xB2\xC7\xB1", "\xC7\xB1\xC7\xB1\xC7\xB3", true},  // the three cases of DZ
        {"\xCE\x91x", "\xCE\xB1X", true},                       // Greek alpha, then ASCII
        {"\xC8\xBA", "\xE2\xB1\xA5", false},                   // a pair made after those movies
        {"\xCF\xB7", "\xCF\xB8", false},
        {"clip\xC3\x84", "CLIP\xC3\xA5", false},
        {"\xC3", "\xC3", true},                                 // a cut character is a byte
        {"\xC3", "\xE3", false},
    };
    for (const sCase& c : cases) {
        cObject object;
        object.Set(c.A, N(1), 6);
        EXPECT_EQ(object.Get(c.B, 6).Is(eValueKind::Number), c.Same) << c.A << " and " << c.B;
        EXPECT_EQ(object.Get(c.B, 7).Is(eValueKind::Number), std::string(c.A) == c.B) << c.A;
    }
}

TEST(ActionObjects, KeepOrderAndDelete)
{
    cObject object;
    for (const char* name : {"b", "a", "c"})
        object.Set(name, S(name), 7);
    object.Set("a", N(5), 7);
    EXPECT_EQ(object.Names(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(object.Delete("a", 7));
    EXPECT_FALSE(object.Delete("a", 7));
    EXPECT_FALSE(object.Has("a", 7));
    EXPECT_TRUE(object.Has("c", 7));
    EXPECT_EQ(object.Names(), (std::vector<std::string>{"b", "c"}));
}

TEST(ActionObjects, LookUpThroughPrototypes)
{
    auto base = std::make_shared<cObject>();
    base->Set("shared", S("base"), 6);
    auto middle = std::make_shared<cObject>(eObjectKind::Object, base);
    cObject child(eObjectKind::Object, middle);
    EXPECT_EQ(child.Get("SHARED", 6).AsString(), "base");
    EXPECT_FALSE(child.Has("shared", 6));

    child.Set("shared", S("own"), 6);
    EXPECT_EQ(child.Get("shared", 6).AsString(), "own");
    EXPECT_EQ(middle->Get("shared", 6).AsString(), "base");

    // A prototype cycle ends the search instead of looping.
    base->SetPrototype(middle);
    EXPECT_TRUE(child.Get("missing", 6).Is(eValueKind::Undefined));
    base->SetPrototype(nullptr);
}

TEST(ActionValues, PayloadsOfOtherKindsAreEmpty)
{
    const cValue values[] = {Undefined, Null, B(true), N(2), S("x"), Plain};
    for (const cValue& value : values) {
        EXPECT_EQ(value.AsBoolean(), value.Is(eValueKind::Boolean)) << Describe(value);
        EXPECT_EQ(value.AsNumber(), value.Is(eValueKind::Number) ? 2 : 0) << Describe(value);
        EXPECT_EQ(value.AsString(), value.Is(eValueKind::String) ? "x" : "") << Describe(value);
        EXPECT_EQ(value.AsObject() != nullptr, value.Is(eValueKind::Object)) << Describe(value);
    }
}
