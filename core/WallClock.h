#pragma once

#include <chrono>
#include <functional>

namespace tessivo {

// The calendar time of the device, for what counts real days and real time
// away (sessions). The desktop reads the system clock; a scripted run provides
// one that moves with the game's clock, so "wait 120" in a script is two
// minutes of calendar time too.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~WallClock() = default;
    virtual TimePoint Now() const = 0;

    // The system clock, for whoever does not provide another.
    static WallClock& Fallback();
};

// A start moment plus the seconds a function reports (the game's unscaled time).
class SteppedWallClock final : public WallClock {
public:
    SteppedWallClock(TimePoint start, std::function<double()> seconds) : m_start(start), m_seconds(std::move(seconds)) {}
    TimePoint Now() const override
    {
        return m_start + std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(m_seconds()));
    }

private:
    TimePoint m_start;
    std::function<double()> m_seconds;
};

// Tests: a clock that moves only when told.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(TimePoint start = {}) : now(start) {}
    TimePoint Now() const override { return now; }
    void Advance(double seconds) { now += std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds)); }

    TimePoint now;
};

} // namespace tessivo
