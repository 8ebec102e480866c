#include "services/FirebaseController.h"

#include "core/Locator.h"
#include "core/Log.h"

namespace tessivo {

FirebaseController::FirebaseController(DependencyCheck check) : m_check(std::move(check))
{
    Locator::ProvideFirst<FirebaseController>(this);
    if (!m_check)
        m_check = [](std::function<void(bool)> done) { done(true); };
}

FirebaseController::~FirebaseController()
{
    *m_alive = false;
    Locator::Withdraw(this);
}

FirebaseController* FirebaseController::instance() { return Locator::Find<FirebaseController>(); }

void FirebaseController::InitializeFirebase()
{
    if (isFirebaseInitializeCalled)
        return;
    m_check([this, alive = std::weak_ptr<bool>(m_alive)](bool available) {
        if (alive.expired() || isFirebaseInitializeCalled)
            return;
        if (!available) {
            Log::Error("analytics: the service's dependencies are not available; it stays off this run");
            return;
        }
        isFirebaseInitializeCalled = true;
        s_initialized.Invoke();
    });
}

} // namespace tessivo
