#include "player/actions/operations.h"

#include <cmath>

#include "player/actions/conversions.h"
#include "player/actions/truth.h"

namespace {

bool IsNullish(const cValue& value)
{
    return value.Is(eValueKind::Undefined) || value.Is(eValueKind::Null);
}

bool SameValue(const cValue& left, const cValue& right)
{
    if (left.Kind() != right.Kind())
        return false;
    switch (left.Kind()) {
    case eValueKind::Undefined:
    case eValueKind::Null:
        return true;
    case eValueKind::Boolean:
        return left.AsBoolean() == right.AsBoolean();
    case eValueKind::Number:
        return left.AsNumber() == right.AsNumber();
    case eValueKind::String:
        return left.AsString() == right.AsString();
    case eValueKind::Object:
        break;
    }
    return left.AsObject() == right.AsObject();
}

// Booleans turn into numbers and objects into text until both sides are of
// one kind or are a number and a text, which compare as numbers.
bool LooselyEqual(const cValue& left, const cValue& right, int version)
{
    if (left.Kind() == right.Kind())
        return SameValue(left, right);
    if (IsNullish(left) || IsNullish(right))
        return IsNullish(left) && IsNullish(right);
    if (left.Is(eValueKind::Boolean))
        return LooselyEqual(cValue::Number(left.AsBoolean()), right, version);
    if (left.Is(eValueKind::Object))
        return LooselyEqual(ToPrimitive(left, version), right, version);
    if (right.Is(eValueKind::Boolean) || right.Is(eValueKind::Object))
        return LooselyEqual(right, left, version);
    return ToNumber(left, version) == ToNumber(right, version);
}

template <typename tOperation>
cValue OnNumbers(const cValue& left, const cValue& right, int version, tOperation operation)
{
    return cValue::Number(operation(ToNumber(left, version), ToNumber(right, version)));
}

template <typename tOperation>
cValue OnInt32s(const cValue& left, const cValue& right, int version, tOperation operation)
{
    return cValue::Number(operation(ToInt32(left, version), ToInt32(right, version)));
}

unsigned ShiftCount(const cValue& count, int version)
{
    return ToUint32(count, version) & 31;
}

}  // namespace

namespace ActionOp {

cValue Add(const cValue& left, const cValue& right, int version)
{
    return OnNumbers(left, right, version, [](double a, double b) { return a + b; });
}

cValue Subtract(const cValue& left, const cValue& right, int version)
{
    return OnNumbers(left, right, version, [](double a, double b) { return a - b; });
}

cValue Multiply(const cValue& left, const cValue& right, int version)
{
    return OnNumbers(left, right, version, [](double a, double b) { return a * b; });
}

cValue Divide(const cValue& left, const cValue& right, int version)
{
    if (version < 5 && ToNumber(right, version) == 0)
        return cValue::String("#ERROR#");
    return OnNumbers(left, right, version, [](double a, double b) { return a / b; });
}

cValue Modulo(const cValue& left, const cValue& right, int version)
{
    return OnNumbers(left, right, version, [](double a, double b) { return std::fmod(a, b); });
}

cValue Add2(const cValue& left, const cValue& right, int version)
{
    cValue a = ToPrimitive(left, version), b = ToPrimitive(right, version);
    if (a.Is(eValueKind::String) || b.Is(eValueKind::String))
        return StringAdd(a, b, version);
    return Add(a, b, version);
}

cValue Equals(const cValue& left, const cValue& right, int version)
{
    return Truth(ToNumber(left, version) == ToNumber(right, version), version);
}

cValue Equals2(const cValue& left, const cValue& right, int version)
{
    return cValue::Boolean(LooselyEqual(left, right, version));
}

cValue StrictEquals(const cValue& left, const cValue& right)
{
    return cValue::Boolean(SameValue(left, right));
}

cValue Less(const cValue& left, const cValue& right, int version)
{
    return Truth(ToNumber(left, version) < ToNumber(right, version), version);
}

cValue Less2(const cValue& left, const cValue& right, int version)
{
    cValue a = ToPrimitive(left, version), b = ToPrimitive(right, version);
    if (a.Is(eValueKind::String) && b.Is(eValueKind::String))
        return cValue::Boolean(a.AsString() < b.AsString());
    double x = ToNumber(a, version), y = ToNumber(b, version);
    if (std::isnan(x) || std::isnan(y))
        return cValue();
    return cValue::Boolean(x < y);
}

cValue Greater(const cValue& left, const cValue& right, int version)
{
    return Less2(right, left, version);
}

cValue And(const cValue& left, const cValue& right, int version)
{
    return Truth(ToBoolean(left, version) && ToBoolean(right, version), version);
}

cValue Or(const cValue& left, const cValue& right, int version)
{
    return Truth(ToBoolean(left, version) || ToBoolean(right, version), version);
}

cValue Not(const cValue& value, int version)
{
    return Truth(!ToBoolean(value, version), version);
}

cValue BitAnd(const cValue& left, const cValue& right, int version)
{
    return OnInt32s(left, right, version, [](int32_t a, int32_t b) { return a & b; });
}

cValue BitOr(const cValue& left, const cValue& right, int version)
{
    return OnInt32s(left, right, version, [](int32_t a, int32_t b) { return a | b; });
}

cValue BitXor(const cValue& left, const cValue& right, int version)
{
    return OnInt32s(left, right, version, [](int32_t a, int32_t b) { return a ^ b; });
}

cValue LShift(const cValue& value, const cValue& count, int version)
{
    return cValue::Number(static_cast<int32_t>(ToUint32(value, version) << ShiftCount(count, version)));
}

cValue RShift(const cValue& value, const cValue& count, int version)
{
    return cValue::Number(ToInt32(value, version) >> ShiftCount(count, version));
}

cValue URShift(const cValue& value, const cValue& count, int version)
{
    return cValue::Number(ToUint32(value, version) >> ShiftCount(count, version));
}

cValue TypeOf(const cValue& value)
{
    switch (value.Kind()) {
    case eValueKind::Undefined:
        return cValue::String("undefined");
    case eValueKind::Null:
        return cValue::String("null");
    case eValueKind::Boolean:
        return cValue::String("boolean");
    case eValueKind::Number:
        return cValue::String("number");
    case eValueKind::String:
        return cValue::String("string");
    case eValueKind::Object:
        break;
    }
    switch (value.AsObject()->Kind()) {
    case eObjectKind::MovieClip:
        return cValue::String("movieclip");
    case eObjectKind::Function:
        return cValue::String("function");
    case eObjectKind::Object:
    case eObjectKind::Array:
    case eObjectKind::Date:
        break;
    }
    return cValue::String("object");
}

}  // namespace ActionOp
