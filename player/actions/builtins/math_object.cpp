// Math: its functions and constants.
#include <cmath>
#include <limits>

#include "player/actions/builtins/standard_parts.h"

namespace {

double Round(double x)
{
    return std::floor(x + 0.5);  // halves round up, also below zero
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Every function of Math converts its first two arguments to numbers,
// whether it uses them or not (valueOf of the first, then of the second);
// a missing argument is NaN.
struct sOperands {
    double X = NaN, Y = NaN;
};

sOperands Operands(const sNativeCall& call)
{
    sOperands operands;
    cConverter convert = call.Convert();
    if (!call.Arguments.empty())
        operands.X = convert.Number(call.Arguments[0]);
    if (call.Arguments.size() > 1)
        operands.Y = convert.Number(call.Arguments[1]);
    return operands;
}

// A double from 0 up to 1 with 53 random bits, drawn in two parts of 26
// and 27 bits since draws are 32-bit numbers.
double RandomFraction(const sScriptHooks& hooks)
{
    double high = DrawRandom(hooks, 1u << 26);
    double low = DrawRandom(hooks, 1u << 27);
    return (high * 134217728.0 + low) / 9007199254740992.0;
}

// Math.max and Math.min of the first two arguments: NaN when either is,
// the empty case without arguments.
cValue Extreme(const sNativeCall& call, double none, bool greatest)
{
    if (call.Arguments.empty())
        return cValue::Number(none);
    sOperands operands = Operands(call);
    if (std::isnan(operands.X) || std::isnan(operands.Y))
        return cValue::Number(NaN);
    bool first = greatest ? operands.X >= operands.Y : operands.X <= operands.Y;
    return cValue::Number(first ? operands.X : operands.Y);
}

}  // namespace

// Math's members are hidden, permanent and read-only in every version, its
// __proto__ and constructor too.
void AddMathObject(const sBuiltins& builtins)
{
    cObject& math = builtins.GlobalObject("Math");
    // The group ASnative numbers Math's functions by.
    constexpr uint16_t Group = 200;
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    tMembers members = {
        Member::Value("E", Member::Locked, cValue::Number(2.718281828459045)),
        Member::Value("LN10", Member::Locked, cValue::Number(2.302585092994046)),
        Member::Value("LN2", Member::Locked, cValue::Number(0.6931471805599453)),
        Member::Value("LOG10E", Member::Locked, cValue::Number(0.4342944819032518)),
        Member::Value("LOG2E", Member::Locked, cValue::Number(1.4426950408889634)),
        Member::Value("PI", Member::Locked, cValue::Number(3.141592653589793)),
        Member::Value("SQRT1_2", Member::Locked, cValue::Number(0.7071067811865476)),
        Member::Value("SQRT2", Member::Locked, cValue::Number(1.4142135623730951)),
        Member::Method("atan2", Member::Locked, [](sNativeCall& call) {
            sOperands operands = Operands(call);
            return cValue::Number(std::atan2(operands.X, operands.Y));
        }).Numbered(Group, 5),
        Member::Method("pow", Member::Locked, [](sNativeCall& call) {
            sOperands operands = Operands(call);
            return cValue::Number(std::pow(operands.X, operands.Y));
        }).Numbered(Group, 17),
        Member::Method("max", Member::Locked, [](sNativeCall& call) { return Extreme(call, -Infinity, true); })
            .Numbered(Group, 2),
        Member::Method("min", Member::Locked, [](sNativeCall& call) { return Extreme(call, Infinity, false); })
            .Numbered(Group, 1),
        Member::Method("random", Member::Locked, [](sNativeCall& call) {
            Operands(call);
            return cValue::Number(RandomFraction(call.Hooks));
        }).Numbered(Group, 11),
    };
    static const struct {
        const char* Name;
        uint16_t Index;
        double (*Function)(double);
    } unary[] = {
        {"abs", 0, [](double x) { return std::fabs(x); }},    {"acos", 16, [](double x) { return std::acos(x); }},
        {"asin", 15, [](double x) { return std::asin(x); }},  {"atan", 14, [](double x) { return std::atan(x); }},
        {"ceil", 13, [](double x) { return std::ceil(x); }},  {"cos", 4, [](double x) { return std::cos(x); }},
        {"exp", 7, [](double x) { return std::exp(x); }},     {"floor", 12, [](double x) { return std::floor(x); }},
        {"log", 8, [](double x) { return std::log(x); }},     {"round", 10, Round},
        {"sin", 3, [](double x) { return std::sin(x); }},     {"sqrt", 9, [](double x) { return std::sqrt(x); }},
        {"tan", 6, [](double x) { return std::tan(x); }},
    };
    for (const auto& entry : unary) {
        double (*function)(double) = entry.Function;
        members.push_back(Member::Method(entry.Name, Member::Locked, [function](sNativeCall& call) {
            return cValue::Number(function(Operands(call).X));
        }).Numbered(Group, entry.Index));
    }
    builtins.Declare(math, members);
    // The other indexes of Math's group read their operands and give NaN.
    builtins.Numbered->AddGroup(Group, [](sNativeCall& call) {
        Operands(call);
        return cValue::Number(NaN);
    });
    builtins.Lock(math);
}
