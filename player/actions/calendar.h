#pragma once
// Dates as movies see them: a time value is a number of milliseconds since
// 1970-01-01 00:00 UTC (NaN for no date, at most 8.64e15 either side).
// Local time follows the C library's time zone; years outside 1971-2037,
// which not every C library can convert, take the zone's rules of a year
// within that starts on the same weekday and has as many days.
#include <string>

enum eDateField { DateYear, DateMonth, DateDay, DateHours, DateMinutes, DateSeconds, DateMilliseconds, DateFieldCount };

// The calendar fields of a time: the full year, the month from 0, the day
// of the month from 1, hours, minutes, seconds, milliseconds.
struct sDateFields {
    double Field[DateFieldCount] = {1970, 0, 1, 0, 0, 0, 0};
    int Weekday = 4;  // 0 for Sunday; read only
};

// The fields of a time value that is not NaN.
sDateFields FieldsOf(double time);
// The time value of fields, which are taken as whole numbers and may lie
// outside their ranges (month 12 is the next year's January); NaN when one
// is not finite or the year is far out of reach.
double TimeOf(const sDateFields& fields);
// A time value rounded toward zero, or NaN when it is out of range.
double ClipTime(double time);
// A time value as it is, fraction and all, or NaN when it is out of range:
// a date made of one number keeps it so.
double KeepTime(double time);

// Milliseconds the local time is ahead of UTC at a UTC time.
double LocalOffset(double utc);
double LocalTime(double utc);
double UtcTime(double local);

// "Tue Dec 15 08:15:40 GMT+0000 2026" in local time, or "Invalid Date";
// an infinite time as "Sun Jan 1 00:00:00 GMT+0000 1970".
std::string DateText(double utc);

// The system clock's time value.
double SystemNow();
