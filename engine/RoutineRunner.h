#pragma once

#include "core/Handle.h"
#include "engine/Routine.h"

#include <coroutine>
#include <cstdint>
#include <string>

namespace tessivo {

class Clock;
class Component;
class Scene;

// Drives one routine: the root coroutine and the wait of its innermost child.
class RoutineRunner {
public:
    RoutineRunner(Scene& scene, Component& owner, std::string name, Routine root);
    ~RoutineRunner();

    bool Done() const { return m_done; }
    const std::string& Name() const { return m_name; }
    ObjectId Owner() const { return m_owner; }
    bool WaitsForEndOfFrame() const { return m_wait.kind == RoutineWait::Kind::EndOfFrame; }
    // When its wait can end: seconds of game time (scaled) or of real time; 0 for a frame or a condition.
    struct Wake {
        double seconds;
        bool scaled;
    };
    Wake NextWake(const Clock& clock) const;

    // Resumes when its wait is over; returns false once finished.
    void Step(bool endOfFrame);
    void Resume();
    void Stop();
    void Suspend(std::coroutine_handle<> current, RoutineWait wait);

private:
    Scene& m_scene;
    ObjectId m_owner;
    std::string m_name;
    Routine::Handle m_root;
    std::coroutine_handle<> m_current;
    RoutineWait m_wait;
    double m_waitStart = 0;
    std::uint64_t m_waitFrame = 0;
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_done = false;
};

} // namespace tessivo
