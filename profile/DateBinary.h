#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tessivo {

// Stored moments as the decimal text of a packed 64-bit date value: 100 ns
// ticks since 0001-01-01 00:00 UTC in the low 62 bits, the top bit set to mark
// a local time (so the text is negative). Reading gives the instant back; the
// local calendar date comes from the device's time zone at that time.
namespace DateBinary {

using TimePoint = std::chrono::system_clock::time_point;

std::string ToText(TimePoint when);
// None for text that is not such a value.
std::optional<TimePoint> FromText(std::string_view text);

struct LocalDay {
    int year = 0;
    int dayOfYear = 0; // 1 to 366
};
LocalDay LocalDayOf(TimePoint when);

} // namespace DateBinary

} // namespace tessivo
