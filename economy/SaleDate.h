#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tessivo {

// A sale's start or end as the server writes it: six integers joined by "-",
// year, month, day, hour, minute, second ("2024-12-20-18-30-00"), read as a
// time of the device's own zone.
struct SaleDate {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;

    auto operator<=>(const SaleDate&) const = default;
};

// None unless the text is exactly six integers joined by "-" that name a real
// moment (month 1-12, a day the month has, 0-23:0-59:0-59).
std::optional<SaleDate> ParseSaleDate(std::string_view text);

// The moment a local date-time names, on this device's zone.
std::chrono::system_clock::time_point LocalTimePoint(const SaleDate& date);

// A window from two stored texts: none when either does not parse; running
// while start <= now < end.
struct SaleWindow {
    std::chrono::system_clock::time_point start, end;

    bool Running(std::chrono::system_clock::time_point now) const { return start <= now && now < end; }
};
std::optional<SaleWindow> ParseSaleWindow(std::string_view start, std::string_view end);

// The moment an "en-US" general date-time text of the device's zone names
// ("12/20/2024 6:30:00 PM", as EnUsFormat writes it); none when it does not read.
std::optional<std::chrono::system_clock::time_point> ParseEnUsDateTime(std::string_view text);

} // namespace tessivo
