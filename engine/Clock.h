#pragma once

#include <cstdint>

namespace tessivo {

// Game time (scaled), unscaled time and real time since start-up. The app steps
// it once a frame: with the wall clock in a window, with a fixed step in tests
// and headless runs, so every run of a script is the same.
class Clock {
public:
    void Step(double realDelta);

    double Time() const { return m_time; } // scaled game time
    double DeltaTime() const { return m_delta; }
    double UnscaledTime() const { return m_unscaledTime; }
    double UnscaledDeltaTime() const { return m_unscaledDelta; }
    double RealtimeSinceStartup() const { return m_unscaledTime; }
    std::uint64_t FrameCount() const { return m_frame; }

    double TimeScale() const { return m_timeScale; }
    void SetTimeScale(double scale) { m_timeScale = scale < 0 ? 0 : scale; }

    // The longest step a frame may take, so a stall does not jump timers far ahead.
    void SetMaximumDelta(double seconds) { m_maxDelta = seconds; }
    double MaximumDelta() const { return m_maxDelta; }

private:
    double m_time = 0;
    double m_delta = 0;
    double m_unscaledTime = 0;
    double m_unscaledDelta = 0;
    double m_timeScale = 1;
    double m_maxDelta = 0.25;
    std::uint64_t m_frame = 0;
};

} // namespace tessivo
