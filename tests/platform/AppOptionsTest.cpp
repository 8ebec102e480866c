/*
 * Runs the --utc option through AppOptions::Parse and checks the moment it yields in milliseconds
 * since 1970, or that the text is refused. Accepted texts are ISO times, with or without the Z and
 * a fraction, and whole Unix seconds.
 */
#include "platform/AppOptions.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

TEST(AppOptions, TheDeviceTimeTakesAnIsoTimeOrUnixSecondsAndRefusesTheRest)
{
    using namespace std::chrono;
    // An empty sinceEpoch means the text must be refused. A null reason then leaves the wording of
    // the error open. In the first row .75 adds 750 ms to 1704067200 s.
    struct Case {
        const char* text;
        std::optional<milliseconds> sinceEpoch;
        const char* reason = nullptr;
    } cases[] = {
        { "2024-01-01T00:00:00.75Z", milliseconds(1704067200750) },
        { "2024-01-01T00:00:00", milliseconds(1704067200000) },
        { "1704067200", milliseconds(1704067200000) },
        { "2024-02-29T12:00:00Z", milliseconds(1709208000000) },
        { "2024-13-01T00:00:00", std::nullopt },
        { "2025-02-29T00:00:00", std::nullopt },
        { "2024-04-31T00:00:00", std::nullopt },
        { "2024-01-01T-1:00:00", std::nullopt },
        { "2024-01-01T00:00:00.", std::nullopt },
        { "2024-01-01T00:00:00+02", std::nullopt },
        { "yesterday", std::nullopt },
        // Times the game's clock cannot hold, each refused with its reason.
        { "9999-12-31T23:59:59Z", std::nullopt, "past the range of the game's clock" },
        { "2300-01-01T00:00:00Z", std::nullopt, "past the range of the game's clock" },
        { "1600-01-01T00:00:00Z", std::nullopt, "the year 1600 is outside 1970 to 9999" },
        { "-1000000000000000000", std::nullopt, "before 1970" },
        { "99999999999999999999", std::nullopt, "out of range" },
        { "2300-01-01", std::nullopt },
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = AppOptions::Parse({ "--utc", c.text }, error);
        // Asserted, not expected: past this line options and sinceEpoch are both set or both
        // empty, so the dereference below holds.
        ASSERT_EQ(options.has_value(), c.sinceEpoch.has_value()) << c.text << ": " << error;
        if (c.reason) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
        if (options) {
            EXPECT_EQ(duration_cast<milliseconds>(options->utc->time_since_epoch()), *c.sinceEpoch) << c.text;
        }
    }
}

} // namespace
} // namespace tessivo
