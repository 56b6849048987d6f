#include "player/actions/conversions.h"

#include <cmath>
#include <limits>

#include "player/actions/number_text.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double StringToNumber(const std::string& text, int version)
{
    double number = 0;
    if (TextToNumber(text, version >= 6, number))
        return number;
    return version < 5 ? 0 : NaN;
}

bool NumberToBoolean(double number)
{
    return number != 0 && !std::isnan(number);
}

// Movie clips read as their target path once the display list exists.
std::string ObjectText(const cObject& object)
{
    return object.Kind() == eObjectKind::Function ? "[type Function]" : "[object Object]";
}

}  // namespace

double ToNumber(const cValue& value, int version)
{
    switch (value.Kind()) {
    case eValueKind::Undefined:
    case eValueKind::Null:
        return version < 7 ? 0 : NaN;
    case eValueKind::Boolean:
        return value.AsBoolean() ? 1 : 0;
    case eValueKind::Number:
        return value.AsNumber();
    case eValueKind::String:
        return StringToNumber(value.AsString(), version);
    case eValueKind::Object:
        break;
    }
    return NaN;
}

std::string ToString(const cValue& value, int version)
{
    switch (value.Kind()) {
    case eValueKind::Undefined:
        return version < 7 ? "" : "undefined";
    case eValueKind::Null:
        return "null";
    case eValueKind::Boolean:
        if (version < 5)
            return value.AsBoolean() ? "1" : "0";
        return value.AsBoolean() ? "true" : "false";
    case eValueKind::Number:
        return NumberToText(value.AsNumber());
    case eValueKind::String:
        return value.AsString();
    case eValueKind::Object:
        break;
    }
    return ObjectText(*value.AsObject());
}

bool ToBoolean(const cValue& value, int version)
{
    if (version < 5)
        return NumberToBoolean(ToNumber(value, version));
    switch (value.Kind()) {
    case eValueKind::Undefined:
    case eValueKind::Null:
        return false;
    case eValueKind::Boolean:
        return value.AsBoolean();
    case eValueKind::Number:
        return NumberToBoolean(value.AsNumber());
    case eValueKind::String:
        return version >= 7 ? !value.AsString().empty() : NumberToBoolean(StringToNumber(value.AsString(), version));
    case eValueKind::Object:
        break;
    }
    return true;
}

double ToInteger(const cValue& value, int version)
{
    double number = ToNumber(value, version);
    return std::isnan(number) ? 0 : std::trunc(number);
}

uint32_t ToUint32(const cValue& value, int version)
{
    constexpr double TwoTo32 = 4294967296.0;
    double number = ToNumber(value, version);
    if (!std::isfinite(number))
        return 0;
    double wrapped = std::fmod(std::trunc(number), TwoTo32);
    return static_cast<uint32_t>(wrapped < 0 ? wrapped + TwoTo32 : wrapped);
}

int32_t ToInt32(const cValue& value, int version)
{
    return static_cast<int32_t>(ToUint32(value, version));
}

cValue ToPrimitive(const cValue& value, int version)
{
    return value.Is(eValueKind::Object) ? cValue::String(ToString(value, version)) : value;
}
