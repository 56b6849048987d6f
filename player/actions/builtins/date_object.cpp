// Date: dates in local time and UTC (see calendar.h), with the getters and
// setters of each calendar field, Date.UTC and the date's text.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/calendar.h"
#include "player/actions/conversions.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The names of the calendar fields in the getters and setters, and how
// many fields from each one a setter takes (setHours(h, m, s, ms)).
const char* const FieldNames[DateFieldCount] = {"FullYear", "Month", "Date", "Hours", "Minutes", "Seconds",
                                                "Milliseconds"};
const int SetterFieldCounts[DateFieldCount] = {3, 2, 1, 4, 3, 2, 1};

// Years 0 to 99 mean 1900 to 1999.
double FullYear(double year)
{
    return year >= 0 && year < 100 ? 1900 + std::trunc(year) : year;
}

double ThisTime(const sNativeCall& call)
{
    const cObject* date = ThisObject(call, eObjectKind::Date);
    return date != nullptr ? date->Primitive.AsNumber() : NaN;
}

// The fields of the Date constructor and Date.UTC: year and month, then
// day (1), hours, minutes, seconds and milliseconds (0). An undefined
// argument ends the fields given. Fields that are no finite numbers make
// the time their sum: an infinity, or NaN for NaN or both infinities.
double TimeOfArguments(const sNativeCall& call)
{
    sDateFields fields;
    double infinite = 0;
    for (size_t i = 0; i < call.Arguments.size() && i < DateFieldCount; ++i) {
        if (call.Arguments[i].Is(eValueKind::Undefined))
            break;
        double field = call.Convert().Number(call.Arguments[i]);
        if (!std::isfinite(field))
            infinite += field;  // NaN stays NaN
        fields.Field[i] = field;
    }
    fields.Field[DateYear] = FullYear(fields.Field[DateYear]);
    double time = TimeOf(fields);
    return std::isfinite(infinite) ? time : infinite;
}

// A local time of fields as the constructor keeps it: an infinite one
// stays so; others are held within the range of dates.
double ClipFieldsTime(double local)
{
    return std::isinf(local) ? local : ClipTime(UtcTime(local));
}

cValue MakeDate(const sNativeCall& call, const tObjectRef& prototype)
{
    double now = call.Hooks.Now ? call.Hooks.Now() : SystemNow();
    // Called as a function, Date gives the text of the present time,
    // whatever its arguments.
    if (!IsConstruction(call, prototype))
        return cValue::String(DateText(ClipTime(now)));
    double time;
    if (call.Arguments.empty())
        time = ClipTime(now);
    else if (call.Arguments.size() == 1)
        time = KeepTime(call.Number(0));
    else
        time = ClipFieldsTime(TimeOfArguments(call));
    auto date = std::make_shared<cObject>(eObjectKind::Date, prototype);
    date->Primitive = cValue::Number(time);
    return cValue::Object(date);
}

cValue GetField(const sNativeCall& call, int field, bool utc)
{
    double time = ThisTime(call);
    if (std::isnan(time))
        return cValue::Number(NaN);
    return cValue::Number(FieldsOf(utc ? time : LocalTime(time)).Field[field]);
}

// Sets the fields from `field` on to the arguments and returns the new
// time. An invalid date only takes a new year, counted from 1970.
cValue SetFields(const sNativeCall& call, int field, bool utc, double (*adjust)(double))
{
    cObject* date = ThisObject(call, eObjectKind::Date);
    if (date == nullptr)
        return cValue();
    double time = date->Primitive.AsNumber();
    if (std::isnan(time) && field == DateYear)
        time = 0;
    double result = NaN;
    if (!std::isnan(time)) {
        sDateFields fields = FieldsOf(utc ? time : LocalTime(time));
        size_t count = std::max<size_t>(1, std::min<size_t>(call.Arguments.size(), SetterFieldCounts[field]));
        for (size_t i = 0; i < count; ++i)
            fields.Field[field + i] = call.Number(i);
        fields.Field[field] = adjust(fields.Field[field]);
        result = ClipTime(utc ? TimeOf(fields) : UtcTime(TimeOf(fields)));
    }
    date->Primitive = cValue::Number(result);
    return date->Primitive;
}

double Unchanged(double value)
{
    return value;
}

// The methods of the date's fields, local and universal: their names are
// made, so each is declared as it is named.
void AddFieldMethods(const sBuiltins& builtins, cObject& prototype)
{
    for (int field = 0; field < DateFieldCount; ++field) {
        for (bool utc : {false, true}) {
            std::string name = std::string(utc ? "UTC" : "") + FieldNames[field];
            builtins.Declare(prototype, {
                Member::Method(("get" + name).c_str(), Member::HiddenPermanent,
                               [field, utc](sNativeCall& call) { return GetField(call, field, utc); }),
                Member::Method(("set" + name).c_str(), Member::HiddenPermanent,
                               [field, utc](sNativeCall& call) { return SetFields(call, field, utc, Unchanged); }),
            });
        }
    }
    for (bool utc : {false, true}) {
        builtins.Declare(prototype, {
            Member::Method(utc ? "getUTCDay" : "getDay", Member::HiddenPermanent, [utc](sNativeCall& call) {
                double time = ThisTime(call);
                return cValue::Number(std::isnan(time) ? NaN : FieldsOf(utc ? time : LocalTime(time)).Weekday);
            }),
        });
    }
}

}  // namespace

void AddDateObject(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    cObject& constructor = builtins.Constructor(
        "Date", [prototype](sNativeCall& call) { return MakeDate(call, prototype); }, prototype);
    builtins.Declare(constructor, {
        Member::Method("UTC", Member::Locked, [](sNativeCall& call) {
            return cValue::Number(ClipTime(TimeOfArguments(call)));
        }),
    });
    builtins.Lock(constructor);
    AddFieldMethods(builtins, *prototype);
    builtins.Declare(*prototype, {
        Member::Method("getYear", Member::HiddenPermanent, [](sNativeCall& call) {
            return cValue::Number(GetField(call, DateYear, false).AsNumber() - 1900);
        }),
        Member::Method("getUTCYear", Member::HiddenPermanent, [](sNativeCall& call) {
            return cValue::Number(GetField(call, DateYear, true).AsNumber() - 1900);
        }),
        Member::Method("setYear", Member::HiddenPermanent,
                       [](sNativeCall& call) { return SetFields(call, DateYear, false, FullYear); }),
        Member::Method("getTime", Member::HiddenPermanent, [](sNativeCall& call) {
            return cValue::Number(ThisTime(call));
        }),
        // One function under two names.
        Member::Alias("valueOf", Member::HiddenPermanent, "getTime"),
        Member::Method("setTime", Member::HiddenPermanent, [](sNativeCall& call) {
            cObject* date = ThisObject(call, eObjectKind::Date);
            if (date == nullptr)
                return cValue();
            date->Primitive = cValue::Number(ClipTime(call.Number(0)));
            return date->Primitive;
        }),
        Member::Method("getTimezoneOffset", Member::HiddenPermanent, [](sNativeCall& call) {
            double time = ThisTime(call);
            return cValue::Number(std::isnan(time) ? NaN : -LocalOffset(time) / 60000);
        }),
        Member::Method("toString", Member::HiddenPermanent,
                       [](sNativeCall& call) { return cValue::String(DateText(ThisTime(call))); }),
    });
}
