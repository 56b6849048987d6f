#include "player/actions/calendar.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>

namespace {

constexpr double MillisecondsPerDay = 86400000.0;
constexpr double MaxTime = 8.64e15;
// Years beyond this cannot make a time value in range; TimeOf stops there.
constexpr double MaxYear = 400000;
// The years handed to the C library: 1970 is left out, whose first hours
// lie before 1970 in zones west of UTC, where not every C library goes.
constexpr int FirstLocalYear = 1971, LastLocalYear = 2037;

// The days from 1970-01-01 to a day of the proleptic Gregorian calendar
// (month 1-12), by whole 400-year eras.
int64_t DaysFromCivil(int64_t year, int month, int day)
{
    year -= month <= 2;
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    int64_t yearOfEra = year - era * 400;
    int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct sCivilDay {
    int64_t Year;
    int Month;  // 1-12
    int Day;
};

sCivilDay CivilFromDays(int64_t days)
{
    days += 719468;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t dayOfEra = days - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

int WeekdayOf(int64_t days)
{
    int64_t weekday = (days + 4) % 7;  // 1970-01-01 was a Thursday
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

bool IsLeapYear(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A year the C library converts, with the same length and first weekday.
int64_t EquivalentYear(int64_t year)
{
    int weekday = WeekdayOf(DaysFromCivil(year, 1, 1));
    for (int64_t candidate = FirstLocalYear; candidate <= LastLocalYear; ++candidate) {
        if (IsLeapYear(candidate) == IsLeapYear(year) && WeekdayOf(DaysFromCivil(candidate, 1, 1)) == weekday)
            return candidate;
    }
    return FirstLocalYear;  // not reached: 28 years hold every combination
}

// The local calendar time at a number of seconds since 1970 (within 1971-2037).
bool LocalCalendar(int64_t seconds, std::tm& local)
{
#ifdef _WIN32
    __time64_t value = seconds;
    return _localtime64_s(&local, &value) == 0;
#else
    time_t value = static_cast<time_t>(seconds);
    return localtime_r(&value, &local) != nullptr;
#endif
}

}  // namespace

sDateFields FieldsOf(double time)
{
    double days = std::floor(time / MillisecondsPerDay);
    double withinDay = time - days * MillisecondsPerDay;
    sCivilDay civil = CivilFromDays(static_cast<int64_t>(days));
    sDateFields fields;
    fields.Field[DateYear] = static_cast<double>(civil.Year);
    fields.Field[DateMonth] = civil.Month - 1;
    fields.Field[DateDay] = civil.Day;
    fields.Field[DateHours] = std::floor(withinDay / 3600000);
    fields.Field[DateMinutes] = std::fmod(std::floor(withinDay / 60000), 60);
    fields.Field[DateSeconds] = std::fmod(std::floor(withinDay / 1000), 60);
    fields.Field[DateMilliseconds] = std::fmod(withinDay, 1000);
    fields.Weekday = WeekdayOf(static_cast<int64_t>(days));
    return fields;
}

double TimeOf(const sDateFields& fields)
{
    double whole[DateFieldCount];
    for (int i = 0; i < DateFieldCount; ++i) {
        if (!std::isfinite(fields.Field[i]))
            return std::numeric_limits<double>::quiet_NaN();
        whole[i] = std::trunc(fields.Field[i]);
    }
    double year = whole[DateYear] + std::floor(whole[DateMonth] / 12);
    double month = whole[DateMonth] - std::floor(whole[DateMonth] / 12) * 12;
    if (std::fabs(year) > MaxYear)
        return std::numeric_limits<double>::quiet_NaN();
    double days = static_cast<double>(DaysFromCivil(static_cast<int64_t>(year), static_cast<int>(month) + 1, 1)) +
                  whole[DateDay] - 1;
    return days * MillisecondsPerDay + whole[DateHours] * 3600000 + whole[DateMinutes] * 60000 +
           whole[DateSeconds] * 1000 + whole[DateMilliseconds];
}

double ClipTime(double time)
{
    return std::trunc(KeepTime(time)) + 0.0;  // no negative zero
}

double KeepTime(double time)
{
    return std::fabs(time) <= MaxTime ? time : std::numeric_limits<double>::quiet_NaN();
}

double LocalOffset(double utc)
{
    if (!(std::fabs(utc) <= MaxTime))
        return 0;
    int64_t seconds = static_cast<int64_t>(std::floor(utc / 1000));
    int64_t days = static_cast<int64_t>(std::floor(utc / MillisecondsPerDay));
    int64_t year = CivilFromDays(days).Year;
    if (year < FirstLocalYear || year > LastLocalYear)
        seconds += (DaysFromCivil(EquivalentYear(year), 1, 1) - DaysFromCivil(year, 1, 1)) * 86400;
    std::tm local{};
    if (!LocalCalendar(seconds, local))
        return 0;
    int64_t localSeconds = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86400 +
                           local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return static_cast<double>(localSeconds - seconds) * 1000;
}

double LocalTime(double utc)
{
    return utc + LocalOffset(utc);
}

double UtcTime(double local)
{
    // The offset at the first guess settles where the zone changes its offset.
    return local - LocalOffset(local - LocalOffset(local));
}

std::string DateText(double utc)
{
    if (std::isnan(utc))
        return "Invalid Date";
    static const char* const Weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An infinite time has no fields: it reads as the start of 1970, on a Sunday.
    sDateFields local;
    if (std::isinf(utc))
        local.Weekday = 0;
    else
        local = FieldsOf(LocalTime(utc));
    long long offset = static_cast<long long>(LocalOffset(utc) / 60000);
    long long offsetMinutes = offset < 0 ? -offset : offset;
    char text[80];
    snprintf(text, sizeof text, "%s %s %d %02d:%02d:%02d GMT%c%02lld%02lld %lld", Weekdays[local.Weekday],
             Months[static_cast<int>(local.Field[DateMonth])], static_cast<int>(local.Field[DateDay]),
             static_cast<int>(local.Field[DateHours]), static_cast<int>(local.Field[DateMinutes]),
             static_cast<int>(local.Field[DateSeconds]), offset < 0 ? '-' : '+', offsetMinutes / 60,
             offsetMinutes % 60, static_cast<long long>(local.Field[DateYear]));
    return text;
}

double SystemNow()
{
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}
