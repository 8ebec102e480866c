#pragma once

#include "core/Event.h"

#include <functional>

namespace tessivo {

class RemoteConfig;

// The start of the analytics, remote-configuration and crash-report service.
// Its dependency check answers later, on the main thread; only an answer that
// all is available makes the service ready, once per run.
class FirebaseController {
    static inline Event<> s_initialized;
    static inline Event<> s_remoteReady;

public:
    // done(true) when the service can run. The desktop's stand-in is always ready.
    using DependencyCheck = std::function<void(std::function<void(bool available)>)>;

    explicit FirebaseController(DependencyCheck check = {});
    ~FirebaseController();
    FirebaseController(const FirebaseController&) = delete;
    FirebaseController& operator=(const FirebaseController&) = delete;
    static FirebaseController* instance();

    static inline Sink<> OnFirebaseInitializedEvent { s_initialized };
    static inline Sink<> OnFirebaseRemoteConfigServiceReady { s_remoteReady };

    void InitializeFirebase();
    void SetRemoteConfigServiceReady() { s_remoteReady.Invoke(); }

    bool firebaseInitialized = true; // the logging calls' flag: set from creation
    bool isFirebaseInitializeCalled = false;

private:
    DependencyCheck m_check;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessivo
