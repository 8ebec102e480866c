#pragma once

#include "core/Event.h"
#include "services/CrashReportKeys.h"

#include <exception>
#include <functional>
#include <memory>

namespace tessivo {

class CrashReportService;

// The start of the analytics, remote-configuration and crash-report service.
// Its dependency check answers later, on the main thread; only an answer that
// all is available makes the service ready, once per run. Until then nothing
// reaches the service: breadcrumbs and events of earlier are dropped.
class FirebaseController final : public CrashReportKeys {
    static inline Event<> s_initialized;
    static inline Event<> s_remoteReady;

public:
    // done(true) when the service can run. The desktop's stand-in is always ready.
    using DependencyCheck = std::function<void(std::function<void(bool available)>)>;

    explicit FirebaseController(DependencyCheck check = {}, CrashReportService* crashes = nullptr);
    ~FirebaseController() override;
    FirebaseController(const FirebaseController&) = delete;
    FirebaseController& operator=(const FirebaseController&) = delete;
    static FirebaseController* instance();
    // True once the service reported ready this run.
    static bool Ready();

    static inline Sink<> OnFirebaseInitializedEvent { s_initialized };
    static inline Sink<> OnFirebaseRemoteConfigServiceReady { s_remoteReady };

    void InitializeFirebase();
    void SetRemoteConfigServiceReady() { s_remoteReady.Invoke(); }

    // Breadcrumbs for the next crash report; empty texts are dropped.
    void LogCrashlyticsLogs(const std::string& logMessage) override;
    void LogCrashlyticsCustomKeys(const std::string& key, const std::string& value) override;
    // A non-fatal report.
    void LogCustomCrashlyticsException(const std::exception* exception);

    bool firebaseInitialized = false; // set when the service reports ready, never cleared
    bool isFirebaseInitializeCalled = false;

private:
    DependencyCheck m_check;
    CrashReportService* m_crashes;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessivo
