/*
 * Turns calendar fields or a count of seconds into clock time points, refusing what the clock
 * cannot hold. Utc and Local share the field check and then pass a second count to
 * FromWholeSeconds, which applies the range limits. FromUnixSeconds tests its own limits because
 * its input may have a fraction. The reason string is written only on refusal, so callers should
 * read it only when no time is returned.
 */
#include "core/CalendarTime.h"

#include <cmath>
#include <ctime>
#include <limits>

namespace tessivo::CalendarTime {

namespace {

using namespace std::chrono;

// The last whole second the clock holds.
constexpr long long LastSecond()
{
    // The cast drops the part second at the end of the range, and the 1 taken off keeps later
    // conversions to ticks clear of overflow.
    return duration_cast<seconds>(TimePoint::duration::max()).count() - 1;
}

} // namespace

std::optional<TimePoint> FromWholeSeconds(long long since1970, std::string& why)
{
    if (since1970 < 0) {
        why = "before 1970";
        return std::nullopt;
    }
    if (since1970 > LastSecond()) {
        why = "past the range of the game's clock (April 2262)";
        return std::nullopt;
    }
    return TimePoint { seconds(since1970) };
}

namespace {

bool FieldsOk(int year, int month, int day, int hour, int minute, int second, std::string& why)
{
    if (year < FirstYear || year > LastYear) {
        why = "the year " + std::to_string(year) + " is outside " + std::to_string(FirstYear) + " to " + std::to_string(LastYear);
        return false;
    }
    const year_month_day date { std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                std::chrono::day(static_cast<unsigned>(day)) };
    // The calendar check knows month lengths and leap years: 29 February passes for 2024 but not
    // for 2023. A second of 60 is refused, so leap seconds are not accepted.
    if (month < 1 || day < 1 || !date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        why = "no such date or time of day";
        return false;
    }
    return true;
}

} // namespace

std::optional<TimePoint> Utc(int year, int month, int day, int hour, int minute, int second, std::string& why)
{
    if (!FieldsOk(year, month, day, hour, minute, second, why))
        return std::nullopt;
    const sys_days date = year_month_day { std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day)) };
    // For 2 January 1970 at 01:00:30 this is 86400 + 3600 + 30 = 90030. The LL factors keep the
    // sum in 64 bits, since a year such as 9999 passes the field check and must reach the range
    // test unwrapped.
    return FromWholeSeconds(date.time_since_epoch().count() * 86400LL + hour * 3600LL + minute * 60LL + second, why);
}

std::optional<TimePoint> Local(int year, int month, int day, int hour, int minute, int second, std::string& why)
{
    if (!FieldsOk(year, month, day, hour, minute, second, why))
        return std::nullopt;
    std::tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value makes mktime work out whether daylight saving applies on that date.
    fields.tm_isdst = -1;
    // A failed mktime gives -1, which is refused here as before 1970.
    return FromWholeSeconds(static_cast<long long>(std::mktime(&fields)), why);
}

std::optional<TimePoint> FromUnixSeconds(double value, std::string& why)
{
    if (!std::isfinite(value) || value < 0 || value > static_cast<double>(LastSecond())) {
        why = !std::isfinite(value) ? "not a number of seconds" : value < 0 ? "before 1970" : "past the range of the game's clock (April 2262)";
        return std::nullopt;
    }
    return TimePoint { duration_cast<TimePoint::duration>(duration<double>(value)) };
}

} // namespace tessivo::CalendarTime
