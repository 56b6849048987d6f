// Number and Boolean: conversions when called, objects standing for a
// value under `new`, their toString and valueOf, and Number's limits.
#include <limits>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"
#include "player/actions/number_text.h"

void AddNumberAndBoolean(const sBuiltins& builtins)
{
    tObjectRef number = builtins.Prototype();
    cObject& numberConstructor = builtins.Constructor("Number", [number](sNativeCall& call) {
        cValue value = cValue::Number(call.Arguments.empty() ? 0 : call.Number(0));
        KeepIfConstructing(call, number, value);
        return value;
    }, number);
    builtins.Method(*number, "toString", [](sNativeCall& call) {
        double value = ThisPrimitive(call, eValueKind::Number).AsNumber();
        cValue radix = call.Argument(0);
        if (radix.Is(eValueKind::Undefined))
            return cValue::String(NumberToText(value));
        return cValue::String(NumberToTextInRadix(value, static_cast<int>(call.Convert().Int32(radix))));
    });
    builtins.Method(*number, "valueOf", [](sNativeCall& call) { return ThisPrimitive(call, eValueKind::Number); });
    using tLimits = std::numeric_limits<double>;
    builtins.Constant(numberConstructor, "MAX_VALUE", cValue::Number(tLimits::max()));
    builtins.Constant(numberConstructor, "MIN_VALUE", cValue::Number(tLimits::denorm_min()));
    builtins.Constant(numberConstructor, "NaN", cValue::Number(tLimits::quiet_NaN()));
    builtins.Constant(numberConstructor, "POSITIVE_INFINITY", cValue::Number(tLimits::infinity()));
    builtins.Constant(numberConstructor, "NEGATIVE_INFINITY", cValue::Number(-tLimits::infinity()));

    tObjectRef boolean = builtins.Prototype();
    // Boolean() called without an argument gives undefined; new Boolean() stands for false.
    builtins.Constructor("Boolean", [boolean](sNativeCall& call) {
        cValue value = cValue::Boolean(ToBoolean(call.Argument(0), call.Version));
        bool constructing = KeepIfConstructing(call, boolean, value);
        return constructing || !call.Arguments.empty() ? value : cValue();
    }, boolean);
    builtins.Method(*boolean, "toString", [](sNativeCall& call) {
        return cValue::String(ToString(ThisPrimitive(call, eValueKind::Boolean), call.Version));
    });
    builtins.Method(*boolean, "valueOf", [](sNativeCall& call) { return ThisPrimitive(call, eValueKind::Boolean); });
}
