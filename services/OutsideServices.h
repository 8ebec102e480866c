#pragma once

#include "core/Event.h"
#include "core/Locator.h"
#include "services/Analytics.h"
#include "services/ServiceTimer.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace tessivo {

class AnalyticsService;
class CrashReportService;
class DesktopAWSManager;
class FirebaseController;
class GPGSManager;
class SdkFacebookManager;
class HttpTransport;
class IpAddressManager;
class NativeConnectivity;
class RemoteConfigController;
class RemoteConfigSource;
class ScriptedServices;
class SDKInitializer;
class Settings;
class StoredGDPRController;
class TrimMemoryController;
class WallClock;

// The device and outside services of the main scene, made in the order they
// need each other: the consent record, the online check, the app clock, the
// remote values, the analytics service and the start-up gate, which starts the
// cloud gateway among the rest once the player has consented.
class OutsideServices {
public:
    struct Environment {
        Settings& stored;
        const WallClock& device;
        std::string dataFolder;
        DelayedCall after;             // the frame loop's delayed calls
        std::function<double()> since; // monotonic seconds of the run
        HttpTransport& transport;
        DesktopAWSManager* cloud = nullptr;
        std::function<void()> releaseUnused; // the low-memory signal's work
        NativeConnectivity* connectivity = nullptr; // the app's; without one these make their own
        std::function<void(float seconds)> blockInput = [](float) {}; // the input gate's
        Analytics::Screens screens;                 // the screen stack, for the screen views
    };

    explicit OutsideServices(Environment environment);
    ~OutsideServices();
    OutsideServices(const OutsideServices&) = delete;
    OutsideServices& operator=(const OutsideServices&) = delete;

    // Starts the clock and the gate's triggers.
    void OnEnable();
    // The app goes to the background (true) or comes back.
    void OnAppPause(bool paused);

    StoredGDPRController& consent() { return *m_consent; }
    NativeConnectivity& connectivity() { return *m_connectivity; }
    IpAddressManager& clock() { return *m_clock; }
    SDKInitializer& gate() { return *m_gate; }
    RemoteConfigController& remote() { return *m_remote; }
    FirebaseController& analytics() { return *m_firebase; }
    Analytics& events() { return *m_analytics; }
    TrimMemoryController& memory() { return *m_memory; }
    // The outside SDKs as the setting services_provider picks them.
    ScriptedServices& sdks() { return *m_sdks; }
    // Only where the platform has them.
    GPGSManager* gameServices() { return m_gameServices.get(); }
    SdkFacebookManager* social() { return m_social.get(); }

    // The driver's view: the gate, each service started and when, the clock,
    // the online answer, the consent and remote records.
    nlohmann::json Dump() const;

private:
    Environment m_env;
    Locator::Scope m_provided;
    std::unique_ptr<StoredGDPRController> m_consent;
    std::unique_ptr<NativeConnectivity> m_ownConnectivity;
    NativeConnectivity* m_connectivity = nullptr;
    std::unique_ptr<IpAddressManager> m_clock;
    std::unique_ptr<RemoteConfigSource> m_source;
    std::unique_ptr<RemoteConfigController> m_remote;
    std::unique_ptr<ScriptedServices> m_sdks;
    std::unique_ptr<GPGSManager> m_gameServices;
    std::unique_ptr<SdkFacebookManager> m_social;
    std::unique_ptr<AnalyticsService> m_analyticsService;
    std::unique_ptr<CrashReportService> m_crashService;
    std::unique_ptr<FirebaseController> m_firebase;
    std::unique_ptr<Analytics> m_analytics;
    std::unique_ptr<SDKInitializer> m_gate;
    std::unique_ptr<TrimMemoryController> m_memory;
    Connections m_connections;
};

} // namespace tessivo
