/*
 * Passes control between a routine and the one awaiting it: await_suspend links the child to its
 * parent and enters it, FinalAwaiter follows the link back, and SuspendOn stores a wait in the
 * runner they share.
 */
#include "engine/Routine.h"

#include "core/Log.h"
#include "engine/RoutineRunner.h"
#include "engine/Scene.h"

#include <cstdlib>

namespace tessivo {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept
{
    if (auto parent = h.promise().parent)
        return parent;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept
{
    Log::Error("a routine threw; routines must not throw");
    std::abort();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept
{
    auto& child = m_handle.promise();
    // Set before the child first runs, because its own waits find the runner through its promise.
    child.runner = parent.promise().runner;
    child.parent = parent;
    return m_handle;
}

void detail::SuspendOn(Routine::Handle h, RoutineWait wait)
{
    if (auto* runner = h.promise().runner)
        runner->Suspend(h, std::move(wait));
}

} // namespace tessivo
