#include "player/actions/operations.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "player/actions/characters.h"
#include "player/actions/clip_reference.h"
#include "player/actions/truth.h"

namespace {

bool IsNullish(const cValue& value)
{
    return value.Is(eValueKind::Undefined) || value.Is(eValueKind::Null);
}

// Equal numbers, or one NaN twice: each NaN made is a value of its own (see value.h).
bool SameNumber(double a, double b)
{
    if (!std::isnan(a) || !std::isnan(b))
        return a == b;
    uint64_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// Values of one kind.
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
        return SameNumber(left.AsNumber(), right.AsNumber());
    case eValueKind::String:
        return left.AsString() == right.AsString();
    case eValueKind::Object:
        break;
    }
    return ReachedObject(left.AsObject()) == ReachedObject(right.AsObject());
}

bool IsClip(const cValue& value)
{
    return value.Is(eValueKind::Object) && value.AsObject()->Kind() == eObjectKind::MovieClip;
}

// An object compared with something else turns into its primitive value
// (unequal when that is still an object; a movie clip is something else,
// and stays), booleans turn into numbers, and a number and a text compare
// as numbers.
bool LooselyEqual(const cValue& left, const cValue& right, const cConverter& convert)
{
    if (left.Kind() == right.Kind() && IsClip(left) == IsClip(right))
        return SameValue(left, right);
    if (left.Is(eValueKind::Object) || right.Is(eValueKind::Object)) {
        bool convertLeft = left.Is(eValueKind::Object) && !(IsClip(left) && right.Is(eValueKind::Object));
        cValue primitive = convert.Primitive(convertLeft ? left : right);
        const cValue& other = convertLeft ? right : left;
        if (primitive.Is(eValueKind::Object) && (!IsClip(primitive) || !other.Is(eValueKind::Object)))
            return false;
        return convertLeft ? LooselyEqual(primitive, right, convert) : LooselyEqual(left, primitive, convert);
    }
    if (IsNullish(left) || IsNullish(right))
        return IsNullish(left) && IsNullish(right);
    if (left.Is(eValueKind::Boolean))
        return LooselyEqual(cValue::Number(left.AsBoolean()), right, convert);
    if (right.Is(eValueKind::Boolean))
        return LooselyEqual(left, cValue::Number(right.AsBoolean()), convert);
    return convert.Number(left) == convert.Number(right);
}

// Whether a primitive value that Less2 takes is an object that makes it false.
bool StopsComparison(const cValue& primitive)
{
    return primitive.Is(eValueKind::Object) && !IsClip(primitive);
}

// Equals2 in version 5 movies: both sides are taken as their primitive
// values first, the right one first; objects whose primitive values are
// objects compare as themselves (a movie clip given for one stays), and one
// compared with something else is read as a number, which calls its valueOf
// once more. Then null and undefined equal each other only, texts compare
// as texts and the rest as numbers.
bool LooselyEqualInVersion5(const cValue& left, const cValue& right, const cConverter& convert)
{
    cValue b = convert.Primitive(right);
    cValue a = convert.Primitive(left);
    if (a.Is(eValueKind::Object) && b.Is(eValueKind::Object)) {
        if (IsClip(a) != IsClip(b)) {
            cValue other = convert.Primitive(IsClip(a) ? right : left);
            return other.Is(eValueKind::Object) && other.AsObject() == (IsClip(a) ? a : b).AsObject();
        }
        return a.AsObject() == b.AsObject();
    }
    if (a.Is(eValueKind::String) && b.Is(eValueKind::String))
        return a.AsString() == b.AsString();
    double x = convert.Number(a);
    double y = convert.Number(b);
    if (IsNullish(a) || IsNullish(b))
        return IsNullish(a) && IsNullish(b);
    if (a.Is(eValueKind::Number) && b.Is(eValueKind::Number))
        return SameNumber(a.AsNumber(), b.AsNumber());
    return x == y;
}

// The arithmetic (but Add) and bit operations convert their right side first.
template <typename tOperation>
cValue OnNumbers(const cValue& left, const cValue& right, const cConverter& convert, tOperation operation)
{
    double b = convert.Number(right);
    return cValue::Number(operation(convert.Number(left), b));
}

template <typename tOperation>
cValue OnInt32s(const cValue& left, const cValue& right, const cConverter& convert, tOperation operation)
{
    int32_t b = convert.Int32(right);
    return cValue::Number(operation(convert.Int32(left), b));
}

unsigned ShiftCount(const cValue& count, const cConverter& convert)
{
    return convert.Uint32(count) & 31;
}

}  // namespace

namespace ActionOp {

cValue Add(const cValue& left, const cValue& right, const cConverter& convert)
{
    double a = convert.Number(left);
    return cValue::Number(a + convert.Number(right));
}

cValue Subtract(const cValue& left, const cValue& right, const cConverter& convert)
{
    return OnNumbers(left, right, convert, [](double a, double b) { return a - b; });
}

cValue Multiply(const cValue& left, const cValue& right, const cConverter& convert)
{
    return OnNumbers(left, right, convert, [](double a, double b) { return a * b; });
}

cValue Divide(const cValue& left, const cValue& right, const cConverter& convert)
{
    double b = convert.Number(right);
    double a = convert.Number(left);
    if (convert.Version < 5 && b == 0)
        return cValue::String("#ERROR#");
    // A zero divisor counts as +0 whatever its sign: 1 / -0 is Infinity.
    return cValue::Number(b == 0 ? a / 0.0 : a / b);
}

cValue Modulo(const cValue& left, const cValue& right, const cConverter& convert)
{
    return OnNumbers(left, right, convert, [](double a, double b) { return std::fmod(a, b); });
}

cValue Add2(const cValue& left, const cValue& right, const cConverter& convert)
{
    cValue b = convert.Primitive(right);
    cValue a = convert.Primitive(left);
    if (a.Is(eValueKind::String) || b.Is(eValueKind::String))
        return StringAdd(a, b, convert);
    return Add(a, b, convert);
}

cValue Equals(const cValue& left, const cValue& right, const cConverter& convert)
{
    double a = convert.Number(left);
    return Truth(a == convert.Number(right), convert.Version);
}

cValue Equals2(const cValue& left, const cValue& right, const cConverter& convert)
{
    if (convert.Version <= 5)
        return cValue::Boolean(LooselyEqualInVersion5(left, right, convert));
    return cValue::Boolean(LooselyEqual(left, right, convert));
}

cValue StrictEquals(const cValue& left, const cValue& right)
{
    return cValue::Boolean(SameValue(left, right));
}

cValue Less(const cValue& left, const cValue& right, const cConverter& convert)
{
    double a = convert.Number(left);
    return Truth(a < convert.Number(right), convert.Version);
}

cValue Less2(const cValue& left, const cValue& right, const cConverter& convert)
{
    cValue a = convert.Primitive(left);
    if (StopsComparison(a))
        return cValue::Boolean(false);
    cValue b = convert.Primitive(right);
    if (StopsComparison(b))
        return cValue::Boolean(false);
    if (a.Is(eValueKind::String) && b.Is(eValueKind::String))
        return cValue::Boolean(TextBefore(a.AsString(), b.AsString(), convert.Version));
    double x = convert.Number(a), y = convert.Number(b);
    if (std::isnan(x) || std::isnan(y))
        return cValue();
    return cValue::Boolean(x < y);
}

cValue Greater(const cValue& left, const cValue& right, const cConverter& convert)
{
    return Less2(right, left, convert);
}

cValue And(const cValue& left, const cValue& right, const cConverter& convert)
{
    return Truth(convert.Boolean(left) && convert.Boolean(right), convert.Version);
}

cValue Or(const cValue& left, const cValue& right, const cConverter& convert)
{
    return Truth(convert.Boolean(left) || convert.Boolean(right), convert.Version);
}

cValue Not(const cValue& value, const cConverter& convert)
{
    return Truth(!convert.Boolean(value), convert.Version);
}

cValue BitAnd(const cValue& left, const cValue& right, const cConverter& convert)
{
    return OnInt32s(left, right, convert, [](int32_t a, int32_t b) { return a & b; });
}

cValue BitOr(const cValue& left, const cValue& right, const cConverter& convert)
{
    return OnInt32s(left, right, convert, [](int32_t a, int32_t b) { return a | b; });
}

cValue BitXor(const cValue& left, const cValue& right, const cConverter& convert)
{
    return OnInt32s(left, right, convert, [](int32_t a, int32_t b) { return a ^ b; });
}

cValue LShift(const cValue& value, const cValue& count, const cConverter& convert)
{
    unsigned shift = ShiftCount(count, convert);
    return cValue::Number(static_cast<int32_t>(convert.Uint32(value) << shift));
}

cValue RShift(const cValue& value, const cValue& count, const cConverter& convert)
{
    unsigned shift = ShiftCount(count, convert);
    return cValue::Number(convert.Int32(value) >> shift);
}

cValue URShift(const cValue& value, const cValue& count, const cConverter& convert)
{
    unsigned shift = ShiftCount(count, convert);
    return cValue::Number(static_cast<int32_t>(convert.Uint32(value) >> shift));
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
