#pragma once

#include "services/ServiceTimer.h"

#include <functional>
#include <map>

namespace tessivo::test {

// Delayed calls on a clock that moves only when told, in the order they fall due.
class StepTimer {
public:
    DelayedCall After()
    {
        return [this](double seconds, std::function<void()> call) { m_due.emplace(now + seconds, std::move(call)); };
    }
    std::function<double()> Now() const
    {
        return [this] { return now; };
    }
    void AdvanceTo(double until)
    {
        while (!m_due.empty() && m_due.begin()->first <= until + 1e-9) {
            auto node = m_due.extract(m_due.begin());
            now = node.key();
            node.mapped()();
        }
        now = until;
    }

    double now = 0;

private:
    std::multimap<double, std::function<void()>> m_due;
};

} // namespace tessivo::test
