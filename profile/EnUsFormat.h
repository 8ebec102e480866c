#pragma once

#include <ctime>
#include <string>

namespace tessivo::EnUsFormat {

// Dates and numbers are written the same way whatever the device's language,
// so saves and cloud values read back everywhere. Nothing here looks at the
// process locale.

// General date and time, e.g. "3/7/2026 4:05:09 PM".
std::string GeneralDateTime(const std::tm& local);
// Now, in local time.
std::string Now();
// "2026-03-07".
std::string IsoDate(const std::tm& date);
std::string Integer(long long value);

} // namespace tessivo::EnUsFormat
