// The global functions: getTimer, random, int, parseInt, parseFloat,
// isNaN, isFinite, escape, unescape, getVersion, and the globals NaN and
// Infinity. (trace is an action of its own, not a function.)
#include <cmath>
#include <limits>
#include <string>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"
#include "player/actions/number_text.h"
#include "player/movie_player.h"

namespace {

bool IsAsciiAlphanumeric(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Every byte but ASCII letters and digits as %XX.
std::string Escape(const std::string& text)
{
    static const char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (size_t i = 0; i < text.size() && escaped.size() < MaxTextLength; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsAsciiAlphanumeric(c)) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += Hex[c >> 4];
            escaped += Hex[c & 15];
        }
    }
    return escaped;
}

// %XX back to its byte; a % without two hex digits stays as it is.
std::string Unescape(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            plain += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

}  // namespace

void AddGlobalFunctions(const sBuiltins& builtins)
{
    cObject& globals = builtins.Globals;
    builtins.Method(globals, "getTimer", [](sNativeCall& call) {
        return cValue::Number(call.Hooks.Time ? call.Hooks.Time() : 0);
    });
    // random(n): a whole number from 0 to n - 1; 0 when n is below 1.
    builtins.Method(globals, "random", [](sNativeCall& call) {
        double limit = call.Convert().Integer(call.Argument(0));
        bool usable = limit >= 1 && limit < 4294967296.0;
        return cValue::Number(usable ? DrawRandom(call.Hooks, static_cast<uint32_t>(limit)) : 0);
    });
    builtins.Method(globals, "int", [](sNativeCall& call) {
        return cValue::Number(call.Convert().Integer(call.Argument(0)));
    });
    builtins.Method(globals, "parseInt", [](sNativeCall& call) {
        cValue radix = call.Argument(1);
        int base = radix.Is(eValueKind::Undefined) ? 0 : static_cast<int>(call.Convert().Int32(radix));
        return cValue::Number(LeadingInteger(call.Text(0), base));
    });
    builtins.Method(globals, "parseFloat", [](sNativeCall& call) {
        if (call.Arguments.empty())
            return cValue();
        return cValue::Number(LeadingDecimal(call.Text(0)));
    });
    // Without an argument there is no number: NaN, not undefined's number.
    builtins.Method(globals, "isNaN", [](sNativeCall& call) {
        return cValue::Boolean(call.Arguments.empty() || std::isnan(call.Number(0)));
    });
    builtins.Method(globals, "isFinite", [](sNativeCall& call) {
        return cValue::Boolean(!call.Arguments.empty() && std::isfinite(call.Number(0)));
    });
    builtins.Method(globals, "escape", [](sNativeCall& call) {
        return cValue::String(Escape(call.Text(0)));
    });
    builtins.Method(globals, "unescape", [](sNativeCall& call) {
        return cValue::String(Unescape(call.Text(0)));
    });
    builtins.Method(globals, "getVersion", [](sNativeCall&) {
        return cValue::String("WIN " + std::to_string(PlayerMajorVersion) + ",0,0,0");
    });
    // Version 4 movies have no such names: to them NaN and Infinity are
    // undefined variables, which read as 0 in their arithmetic.
    if (builtins.Version < 5)
        return;
    builtins.Constant(globals, "NaN", cValue::Number(std::numeric_limits<double>::quiet_NaN()));
    builtins.Constant(globals, "Infinity", cValue::Number(std::numeric_limits<double>::infinity()));
}
