/*
 * Turns dates written in two text forms into system clock time points, giving no value for
 * anything that is not a real calendar moment. ParseSaleWindow and ParseEnUsDateTime both take
 * their fields through Real and then Checked, which asks CalendarTime and logs a refusal; text
 * that is merely malformed is turned down without a log line. LocalTimePoint converts a SaleDate
 * directly and makes neither check.
 */
#include "economy/SaleDate.h"

#include "core/CalendarTime.h"
#include "core/Log.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <vector>

namespace tessivo {

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(int year, int month)
{
    static constexpr int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// The month test must stand before DaysIn, which uses month - 1 as a table index; && stops at the
// first failure. A leap second, 60, is refused.
bool Real(const SaleDate& d)
{
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= DaysIn(d.year, d.month)
        && d.hour >= 0 && d.hour <= 23 && d.minute >= 0 && d.minute <= 59 && d.second >= 0 && d.second <= 59;
}

std::optional<int> Integer(std::string_view text)
{
    int value = 0;
    // from_chars takes no leading space or plus sign, but leading zeros are fine: "05" reads as 5.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<SaleDate> ParseSaleDate(std::string_view text)
{
    std::vector<int> parts;
    std::size_t from = 0;
    while (true) {
        // Since "-" is the separator, no part can be negative: "-5" splits into an empty part and
        // 5, and the empty part refuses the whole text.
        const std::size_t dash = text.find('-', from);
        std::optional<int> part = Integer(text.substr(from, dash == std::string_view::npos ? std::string_view::npos : dash - from));
        if (!part)
            return std::nullopt;
        parts.push_back(*part);
        if (dash == std::string_view::npos)
            break;
        from = dash + 1;
    }
    if (parts.size() != 6)
        return std::nullopt;
    SaleDate date { parts[0], parts[1], parts[2], parts[3], parts[4], parts[5] };
    if (!Real(date))
        return std::nullopt;
    return date;
}

std::chrono::system_clock::time_point LocalTimePoint(const SaleDate& date)
{
    std::tm fields {};
    // std::tm counts years from 1900 and months from 0. The -1 for tm_isdst below has mktime work
    // out whether daylight saving time applies.
    fields.tm_year = date.year - 1900;
    fields.tm_mon = date.month - 1;
    fields.tm_mday = date.day;
    fields.tm_hour = date.hour;
    fields.tm_min = date.minute;
    fields.tm_sec = date.second;
    fields.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&fields));
}

namespace {

// A date that reads but lies outside the game's clock (year 9999, a two-digit year) is refused with a log line.
std::optional<std::chrono::system_clock::time_point> Checked(const SaleDate& d, std::string_view text)
{
    std::string why;
    auto time = CalendarTime::Local(d.year, d.month, d.day, d.hour, d.minute, d.second, why);
    if (!time)
        Log::Warning("refused the date \"", text, "\": ", why);
    return time;
}

} // namespace

std::optional<SaleWindow> ParseSaleWindow(std::string_view start, std::string_view end)
{
    std::optional<SaleDate> from = ParseSaleDate(start), to = ParseSaleDate(end);
    if (!from || !to)
        return std::nullopt;
    // Both ends are checked before either result is tested, so when both are refused each gets its
    // log line.
    const auto first = Checked(*from, start), last = Checked(*to, end);
    if (!first || !last)
        return std::nullopt;
    return SaleWindow { *first, *last };
}

std::optional<std::chrono::system_clock::time_point> ParseEnUsDateTime(std::string_view text)
{
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    char half[3] = {};
    const std::string copy(text);
    // The %n is not counted among the seven conversions. It stores how many characters were read,
    // and comparing that with the size refuses trailing text. The %2s matches half, which has room
    // for two characters and the terminator.
    if (std::sscanf(copy.c_str(), "%d/%d/%d %d:%d:%d %2s%n", &month, &day, &year, &hour, &minute, &second, half, &used) != 7
        || static_cast<std::size_t>(used) != copy.size())
        return std::nullopt;
    const std::string h(half);
    if ((h != "AM" && h != "PM") || hour < 1 || hour > 12)
        return std::nullopt;
    // The remainder turns 12 into 0 before the afternoon offset is added: 12 AM gives 0, 12 PM
    // gives 12 and 3 PM gives 15.
    SaleDate date { year, month, day, hour % 12 + (h == "PM" ? 12 : 0), minute, second };
    if (!Real(date))
        return std::nullopt;
    return Checked(date, text);
}

} // namespace tessivo
