/*
 * Keeps one chain of awaiting coroutines and its current wait, and resumes the chain when that
 * wait is over. A wait arrives through Suspend, which stores the innermost handle together with
 * the time and frame it began; Step compares these with the scene's clock and calls Resume. The
 * root's frame is destroyed once, by Resume, Stop or the destructor, and m_done keeps later calls
 * from touching it.
 */
#include "engine/RoutineRunner.h"

#include "engine/Scene.h"

namespace tessivo {

namespace {
// Frame times are sums of fixed steps; compare them with a little slack so a
// wait of 0.25 s at 60 frames a second ends on the 15th frame, not the 16th.
constexpr double kTimeSlack = 1e-7;
} // namespace

RoutineRunner::RoutineRunner(Scene& scene, Component& owner, std::string name, Routine root)
    : m_scene(scene)
    , m_owner(owner.Id())
    , m_name(std::move(name))
    , m_root(root.Release())
{
    m_root.promise().runner = this;
    m_current = m_root;
}

RoutineRunner::~RoutineRunner()
{
    if (m_root)
        m_root.destroy();
}

void RoutineRunner::Suspend(std::coroutine_handle<> current, RoutineWait wait)
{
    m_current = current;
    m_wait = std::move(wait);
    const Clock& clock = m_scene.GetClock();
    m_waitStart = m_wait.kind == RoutineWait::Kind::RealSeconds ? clock.UnscaledTime() : clock.Time();
    m_waitFrame = clock.FrameCount();
}

void RoutineRunner::Resume()
{
    if (m_done || !m_current)
        return;
    // While this is set, a Stop made from inside the routine only leaves a request, since a
    // coroutine frame must not be destroyed while it is executing.
    m_running = true;
    m_current.resume();
    m_running = false;
    // Control comes back here when the chain suspends on a wait or the root ends; a child that
    // ends goes straight on into its parent.
    if (m_stopRequested || m_root.done()) {
        m_done = true;
        m_root.destroy();
        m_root = {};
        m_current = {};
    }
}

void RoutineRunner::Stop()
{
    if (m_done)
        return;
    if (m_running) {
        m_stopRequested = true; // freed once it suspends
        return;
    }
    m_done = true;
    m_root.destroy();
    m_root = {};
    m_current = {};
}

RoutineRunner::Wake RoutineRunner::NextWake(const Clock& clock) const
{
    switch (m_wait.kind) {
    case RoutineWait::Kind::Seconds: return { m_waitStart + m_wait.seconds - clock.Time(), true };
    case RoutineWait::Kind::RealSeconds: return { m_waitStart + m_wait.seconds - clock.UnscaledTime(), false };
    default: return { 0, false };
    }
}

void RoutineRunner::Step(bool endOfFrame)
{
    if (m_done || m_running)
        return;
    if (Object* owner = Registry::Resolve(m_owner); !owner || owner->IsDestroying()) {
        Stop();
        return;
    }
    const Clock& clock = m_scene.GetClock();
    // A wait of zero seconds still gives up the frame: one begun in frame 10 cannot end before
    // frame 11.
    const bool laterFrame = clock.FrameCount() > m_waitFrame;
    bool ready = false;
    switch (m_wait.kind) {
    case RoutineWait::Kind::EndOfFrame:
        ready = endOfFrame;
        break;
    case RoutineWait::Kind::NextFrame:
        ready = !endOfFrame && laterFrame;
        break;
    case RoutineWait::Kind::Seconds:
        ready = !endOfFrame && laterFrame && clock.Time() + kTimeSlack >= m_waitStart + m_wait.seconds;
        break;
    case RoutineWait::Kind::RealSeconds:
        ready = !endOfFrame && laterFrame && clock.UnscaledTime() + kTimeSlack >= m_waitStart + m_wait.seconds;
        break;
    case RoutineWait::Kind::Until:
        ready = !endOfFrame && laterFrame && (!m_wait.condition || m_wait.condition());
        break;
    }
    if (ready)
        Resume();
}

} // namespace tessivo
