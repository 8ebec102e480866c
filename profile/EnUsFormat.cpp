/*
 * Builds date, time and number texts by hand from calendar fields, with every number going through
 * Append. Because std::to_chars ignores the locale, no grouping marks or foreign digits can slip
 * in.
 */
#include "profile/EnUsFormat.h"

#include "core/Locator.h"
#include "core/WallClock.h"

#include <charconv>

namespace tessivo::EnUsFormat {

namespace {

// Pads with zeros on the left up to minDigits and never cuts: 5 with two digits gives "05", 2026
// with two stays "2026".
void Append(std::string& out, long long value, int minDigits = 1)
{
    // The longest long long takes 20 characters with its sign, so the conversion always fits.
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    for (int pad = minDigits - static_cast<int>(end - buffer); pad > 0; --pad)
        out += '0';
    out.append(buffer, end);
}

} // namespace

std::string GeneralDateTime(const std::tm& local)
{
    // Hours 0 and 12 both read as 12, told apart by AM and PM; 16 becomes 4.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    std::string out;
    Append(out, local.tm_mon + 1);
    out += '/';
    Append(out, local.tm_mday);
    out += '/';
    Append(out, local.tm_year + 1900);
    out += ' ';
    Append(out, hour12);
    out += ':';
    Append(out, local.tm_min, 2);
    out += ':';
    Append(out, local.tm_sec, 2);
    out += local.tm_hour < 12 ? " AM" : " PM";
    return out;
}

std::string Now()
{
    // The device's calendar time, which a scripted run steps with its virtual clock.
    const std::time_t now = std::chrono::system_clock::to_time_t(Locator::Get<WallClock>().Now());
    std::tm local {};
    localtime_r(&now, &local);
    return GeneralDateTime(local);
}

std::string IsoDate(const std::tm& date)
{
    std::string out;
    Append(out, date.tm_year + 1900, 4);
    out += '-';
    Append(out, date.tm_mon + 1, 2);
    out += '-';
    Append(out, date.tm_mday, 2);
    return out;
}

std::string Integer(long long value)
{
    std::string out;
    Append(out, value);
    return out;
}

} // namespace tessivo::EnUsFormat
