// Number and Boolean: conversions when called, objects standing for a
// value under `new`, their toString and valueOf, and Number's limits.
#include <limits>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"
#include "player/actions/number_text.h"

// Number is locked as the reference leaves it: its constants and its own
// links are read-only.
void AddNumberAndBoolean(const sBuiltins& builtins)
{
    tObjectRef number = builtins.Prototype();
    tNativeFunction toNumber = [number](sNativeCall& call) {
        cValue value = cValue::Number(call.Arguments.empty() ? 0 : call.Number(0));
        KeepIfConstructing(call, number, value);
        return value;
    };
    builtins.Numbered->Add(106, 2, toNumber);
    cObject& numberConstructor = builtins.Constructor("Number", toNumber, number);
    builtins.Declare(*number, {
        Member::Method("toString", Member::HiddenPermanent, [](sNativeCall& call) {
            double value = ThisPrimitive(call, eValueKind::Number).AsNumber();
            cValue radix = call.Argument(0);
            if (radix.Is(eValueKind::Undefined))
                return cValue::String(NumberToText(value));
            return cValue::String(NumberToTextInRadix(value, static_cast<int>(call.Convert().Int32(radix))));
        }).Numbered(106, 1),
        Member::Method("valueOf", Member::HiddenPermanent,
                       [](sNativeCall& call) { return ThisPrimitive(call, eValueKind::Number); })
            .Numbered(106, 0),
    });
    using tLimits = std::numeric_limits<double>;
    builtins.Declare(numberConstructor, {
        Member::Value("MAX_VALUE", Member::Locked, cValue::Number(tLimits::max())),
        Member::Value("MIN_VALUE", Member::Locked, cValue::Number(tLimits::denorm_min())),
        Member::Value("NaN", Member::Locked, cValue::Number(tLimits::quiet_NaN())),
        Member::Value("NEGATIVE_INFINITY", Member::Locked, cValue::Number(-tLimits::infinity())),
        Member::Value("POSITIVE_INFINITY", Member::Locked, cValue::Number(tLimits::infinity())),
    });
    builtins.Lock(numberConstructor);

    tObjectRef boolean = builtins.Prototype();
    // Boolean() called without an argument gives undefined; new Boolean() stands for false.
    builtins.Constructor("Boolean", [boolean](sNativeCall& call) {
        cValue value = cValue::Boolean(ToBoolean(call.Argument(0), call.Version));
        bool constructing = KeepIfConstructing(call, boolean, value);
        return constructing || !call.Arguments.empty() ? value : cValue();
    }, boolean);
    builtins.Declare(*boolean, {
        Member::Method("toString", Member::HiddenPermanent, [](sNativeCall& call) {
            return cValue::String(ToString(ThisPrimitive(call, eValueKind::Boolean), call.Version));
        }),
        Member::Method("valueOf", Member::HiddenPermanent,
                       [](sNativeCall& call) { return ThisPrimitive(call, eValueKind::Boolean); }),
    });
}
