/*
 * Turns each frame's real duration, clamped between zero and the maximum delta, into scaled and
 * unscaled time.
 */
#include "engine/Clock.h"

#include <algorithm>

namespace tessivo {

void Clock::Step(double realDelta)
{
    realDelta = std::clamp(realDelta, 0.0, m_maxDelta);
    m_unscaledDelta = realDelta;
    m_unscaledTime += realDelta;
    m_delta = realDelta * m_timeScale;
    m_time += m_delta;
    ++m_frame;
}

} // namespace tessivo
