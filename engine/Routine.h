#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace tessivo {

class RoutineRunner;

// A stepped routine: a coroutine that waits for time, frames or conditions and
// is resumed by its scene's frame loop. It may await another Routine, which
// runs at once and hands control back when it ends.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineRunner* runner = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : m_handle(h) {}
    void Reset()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }

    Handle m_handle;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, RealSeconds, EndOfFrame, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
};

namespace detail {
void SuspendOn(Routine::Handle h, RoutineWait wait);

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { SuspendOn(h, std::move(wait)); }
    void await_resume() const noexcept {}
};
} // namespace detail

// The things a routine can wait for: co_await Wait::Seconds(0.5);
namespace Wait {
inline detail::WaitAwaiter Make(RoutineWait::Kind kind, double seconds = 0, std::function<bool()> condition = {})
{
    detail::WaitAwaiter awaiter;
    awaiter.wait.kind = kind;
    awaiter.wait.seconds = seconds;
    awaiter.wait.condition = std::move(condition);
    return awaiter;
}
inline detail::WaitAwaiter NextFrame() { return Make(RoutineWait::Kind::NextFrame); }
inline detail::WaitAwaiter Seconds(double s) { return Make(RoutineWait::Kind::Seconds, s); }
inline detail::WaitAwaiter Realtime(double s) { return Make(RoutineWait::Kind::RealSeconds, s); }
inline detail::WaitAwaiter EndOfFrame() { return Make(RoutineWait::Kind::EndOfFrame); }
// The condition should own nothing (capture pointers, not shared_ptrs): GCC 12
// destroys the temporaries of a co_await expression twice.
inline detail::WaitAwaiter Until(std::function<bool()> condition)
{
    return Make(RoutineWait::Kind::Until, 0, std::move(condition));
}
inline detail::WaitAwaiter While(std::function<bool()> condition)
{
    return Until([c = std::move(condition)] { return !c(); });
}
} // namespace Wait

} // namespace tessivo
