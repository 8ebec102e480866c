/*
 * Supplies one shared clock, built on first use, that reads the system time at each call of Now.
 */
#include "core/WallClock.h"

namespace tessivo {

namespace {
class SystemWallClock final : public WallClock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};
} // namespace

WallClock& WallClock::Fallback()
{
    static SystemWallClock clock;
    return clock;
}

} // namespace tessivo
