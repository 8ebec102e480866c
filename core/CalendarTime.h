#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace tessivo::CalendarTime {

using TimePoint = std::chrono::system_clock::time_point;

// The times the game's clock can hold: years 1970 to 9999, and no later than
// the clock's own range (nanoseconds in 64 bits run out in April 2262). Every
// time read from outside (a server, a file, the command line) comes through
// here, so a far-off or negative one is refused once, with its reason, instead
// of overflowing in arithmetic later.
constexpr int FirstYear = 1970;
constexpr int LastYear = 9999;

// A UTC calendar time; none, with why set, for a date that does not exist or a time out of range.
std::optional<TimePoint> Utc(int year, int month, int day, int hour, int minute, int second, std::string& why);
// The same fields as local time on this device.
std::optional<TimePoint> Local(int year, int month, int day, int hour, int minute, int second, std::string& why);
// Seconds since 1970.
std::optional<TimePoint> FromWholeSeconds(long long since1970, std::string& why);
// The same from a server's number, which may be fractional or absurd.
std::optional<TimePoint> FromUnixSeconds(double seconds, std::string& why);

} // namespace tessivo::CalendarTime
