/*
 * Turns a low-memory message into one call of the release function it was built with, and offers
 * itself through the locator while it lives.
 */
#include "services/TrimMemoryController.h"

#include "core/Locator.h"
#include "core/Log.h"

namespace tessivo {

TrimMemoryController::TrimMemoryController(std::function<void()> releaseUnused) : m_release(std::move(releaseUnused))
{
    Locator::ProvideFirst<TrimMemoryController>(this);
}

TrimMemoryController::~TrimMemoryController() { Locator::Withdraw(this); }

TrimMemoryController* TrimMemoryController::Instance() { return Locator::Find<TrimMemoryController>(); }

void TrimMemoryController::OnTrimMemory(const std::string& message)
{
    if (message != "10" && message != "15")
        return;
    Log::Info("memory: trim level ", message, "; releasing what nothing uses");
    // Counts accepted signals, even when no release function was given.
    ++releases;
    if (m_release)
        m_release();
}

} // namespace tessivo
