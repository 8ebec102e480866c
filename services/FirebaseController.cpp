/*
 * Holds back crash-report calls until a dependency check has answered that the service can run.
 * InitializeFirebase starts the check, and a good answer sets both flags and then tells the
 * listeners. The three logging methods read firebaseInitialized and drop what arrives before it is
 * set, or when no crash service was given.
 */
#include "services/FirebaseController.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "services/AnalyticsService.h"

namespace tessivo {

FirebaseController::FirebaseController(DependencyCheck check, CrashReportService* crashes) : m_check(std::move(check)), m_crashes(crashes)
{
    Locator::ProvideFirst<FirebaseController>(this);
    // Without a check the answer is yes, given inside the InitializeFirebase call itself.
    if (!m_check)
        m_check = [](std::function<void(bool)> done) { done(true); };
}

FirebaseController::~FirebaseController()
{
    *m_alive = false;
    Locator::Withdraw(this);
}

FirebaseController* FirebaseController::instance() { return Locator::Find<FirebaseController>(); }

bool FirebaseController::Ready()
{
    const FirebaseController* controller = instance();
    return controller && controller->firebaseInitialized;
}

void FirebaseController::InitializeFirebase()
{
    if (isFirebaseInitializeCalled)
        return;
    m_check([this, alive = std::weak_ptr<bool>(m_alive)](bool available) {
        // An expired pointer means the controller is gone, so it is tested before any member is
        // touched. The flag is set only by a good answer, so two calls may both start a check; the
        // later answer ends here.
        if (alive.expired() || isFirebaseInitializeCalled)
            return;
        if (!available) {
            Log::Error("analytics: the service's dependencies are not available; it stays off this run");
            return;
        }
        isFirebaseInitializeCalled = true;
        firebaseInitialized = true;
        s_initialized.Invoke();
    });
}

void FirebaseController::LogCrashlyticsLogs(const std::string& logMessage)
{
    if (firebaseInitialized && m_crashes && !logMessage.empty())
        m_crashes->Log(logMessage);
}

void FirebaseController::LogCrashlyticsCustomKeys(const std::string& key, const std::string& value)
{
    // An empty value is dropped too, so it cannot clear a key set earlier.
    if (firebaseInitialized && m_crashes && !key.empty() && !value.empty())
        m_crashes->SetCustomKey(key, value);
}

void FirebaseController::LogCustomCrashlyticsException(const std::exception* exception)
{
    if (exception && firebaseInitialized && m_crashes)
        m_crashes->RecordException(exception->what());
}

} // namespace tessivo
