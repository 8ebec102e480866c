/*
 * Packs a moment into a signed 64-bit number written as decimal text, and unpacks it again. Both
 * directions share one epoch offset and one mask, so they must change together or stored times
 * would shift.
 */
#include "profile/DateBinary.h"

#include "core/CalendarTime.h"
#include "core/Log.h"

#include <charconv>
#include <cstdint>
#include <ctime>

namespace tessivo::DateBinary {

namespace {
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr std::uint64_t kTicksMask = (1ULL << 62) - 1;
constexpr std::uint64_t kLocalKind = 1ULL << 63;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
} // namespace

std::string ToText(TimePoint when)
{
    const std::int64_t ticks = std::chrono::duration_cast<Ticks>(when.time_since_epoch()).count() + kUnixEpochTicks;
    // The mask keeps the tick count out of the two top bits before the flag is set.
    const auto packed = static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & kTicksMask) | kLocalKind);
    return std::to_string(packed);
}

std::optional<TimePoint> FromText(std::string_view text)
{
    std::int64_t packed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), packed);
    // Parsing stops at the first foreign character, so the end check is what refuses "12x"; a
    // number too large for 64 bits sets ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(packed) & kTicksMask) - kUnixEpochTicks;
    std::string why;
    // Masked digits can still name a far-off year, so the range is checked before the cast to the
    // clock's own unit.
    if (!CalendarTime::FromWholeSeconds(ticks / Ticks::period::den, why)) {
        Log::Warning("refused the stored time ", text, ": ", why);
        return std::nullopt;
    }
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Ticks(ticks)));
}

LocalDay LocalDayOf(TimePoint when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local {};
    localtime_r(&seconds, &local);
    // tm_yday counts from 0, so 1 January 2026 gives { 2026, 1 }.
    return { local.tm_year + 1900, local.tm_yday + 1 };
}

} // namespace tessivo::DateBinary
