/*
 * Builds the outside services, joins them by callbacks and events, and takes the joints apart
 * again. The constructor makes the services and registers start functions with the gate; OnEnable
 * then sets analytics, the clock and the gate going. From there events carry the work on:
 * analytics initialization leads to a remote fetch, and the clock's user-type event reaches the
 * cloud gateway. Callbacks hold this or a raw pointer, so the destructor must cut them before the
 * members go.
 */
#include "services/OutsideServices.h"

#include "core/Config.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "online/DesktopAWSManager.h"
#include "platform/services/ScriptedServices.h"
#include "services/AnalyticsService.h"
#include "services/FacebookManager.h"
#include "services/FirebaseController.h"
#include "services/GPGSManager.h"
#include "services/SdkFacebookManager.h"
#include "services/IpAddressManager.h"
#include "services/NativeConnectivity.h"
#include "services/RemoteConfigController.h"
#include "services/SDKInitializer.h"
#include "services/StoredGDPRController.h"
#include "services/TrimMemoryController.h"

namespace tessivo {

namespace {
const char* UserTypeName(GameUser type)
{
    switch (type) {
    case GameUser::Local:
        return "Local";
    case GameUser::Live:
        return "Live";
    case GameUser::NotDefined:
        break;
    }
    // Also answers for a value that matches no case.
    return "NotDefined";
}
} // namespace

OutsideServices::OutsideServices(Environment environment) : m_env(std::move(environment))
{
    m_consent = std::make_unique<StoredGDPRController>(m_env.stored, m_env.device);
    m_provided.Provide<GDPRController>(*m_consent);
    m_connectivity = m_env.connectivity;
    // A connectivity object passed in stays the caller's: it is neither owned nor provided to the
    // Locator here.
    if (!m_connectivity) {
        m_ownConnectivity = std::make_unique<NativeConnectivity>();
        m_connectivity = m_ownConnectivity.get();
        m_provided.Provide<ConnectivityLink>(*m_connectivity);
    }
    // The clock and the remote controller register themselves with the Locator in their
    // constructors, so neither goes through m_provided.
    m_clock = std::make_unique<IpAddressManager>(m_env.device, m_env.since, m_env.after);
    m_source = std::make_unique<DesktopRemoteConfigSource>(m_env.transport);
    m_remote = std::make_unique<RemoteConfigController>(m_env.stored, m_env.dataFolder, m_source.get(), m_env.after, m_env.since);
    // One object stands behind all five SDK interfaces; without the setting it is made for "none".
    m_sdks = ScriptedServices::Make(Locator::Get<Config>().Get(ScriptedServices::kConfigKey, "none"), m_env.after);
    m_provided.Provide<GameServicesSdk>(*m_sdks).Provide<SocialSdk>(*m_sdks).Provide<AnalyticsSdk>(*m_sdks);
    m_provided.Provide<StoreSdk>(*m_sdks).Provide<ShareSdk>(*m_sdks);
    m_analyticsService = std::make_unique<JsonLinesAnalytics>(m_env.dataFolder, m_env.device);
    m_crashService = std::make_unique<JsonLinesCrashReport>(m_env.dataFolder, m_env.device);
    m_firebase = std::make_unique<FirebaseController>(
        [this](std::function<void(bool)> done) {
            // The answer shrinks to ok or not ok for FirebaseController; a failure is logged only
            // if it carries a message.
            m_sdks->CheckDependencies([done = std::move(done)](const SdkAnswer& answer) {
                if (!answer.ok() && !answer.message.empty())
                    Log::Warning("analytics: the dependency check answered ", SdkAnswer::Name(answer.outcome), " (", answer.message, ")");
                done(answer.ok());
            });
        },
        m_crashService.get());
    m_provided.Provide<CrashReportKeys>(*m_firebase);
    m_gate = std::make_unique<SDKInitializer>(m_env.stored, m_env.after, m_env.since);
    // Without game services the gate gets no start function for them, m_gameServices stays null
    // and Dump reports null.
    if (m_sdks->HasGameServices()) {
        m_gameServices = std::make_unique<GPGSManager>(m_env.stored, *m_sdks);
        m_provided.Provide<GameServices>(*m_gameServices);
        m_gate->SetStart("game_services", [this] { m_gameServices->OnAutoLogin(); });
    }
    if (m_sdks->HasSocialNetwork()) {
        // The callbacks ask at the moment of use, so a later change of the connectivity mode or of
        // the gate's state is seen.
        m_social = std::make_unique<SdkFacebookManager>(SdkFacebookManager::Environment {
            m_env.stored, *m_sdks, m_env.transport, m_env.after, [this] { return m_connectivity->IsInternetAvailable(); },
            m_env.blockInput, [this] { return m_gate->isSDkInitializeCalled; },
            Locator::Get<Config>().Get(SdkFacebookManager::kGraphHostKey, "https://graph.social.invalid"), m_env.dataFolder });
        m_provided.Provide<FacebookManager>(*m_social);
        m_gate->SetStart("social", [this] { m_social->InitFacebook(); });
    }
    m_memory = std::make_unique<TrimMemoryController>(m_env.releaseUnused);
    // The user type is read from the clock at each call, not copied here, because it can change
    // later.
    m_analytics = std::make_unique<Analytics>(m_analyticsService.get(), m_env.after, [this] { return m_clock->gameUserType; });
    m_provided.Provide<Analytics>(*m_analytics).Provide<AnalyticsLink>(*m_analytics);

    // Connected here, before OnEnable sets the gate going, so that the first initialization event
    // is not missed.
    m_connections.Add(FirebaseController::OnFirebaseInitializedEvent, [this] { m_remote->FetchDataAsync(); });
    // After a wipe the social network logs out once it answers.
    m_connections.Add(FacebookManager::OnLoginResponse, [this](bool) { StoredGDPRController::CheckFacebookLogoutStatus(m_env.stored); });
    m_gate->SetStart("analytics", [this] { m_firebase->InitializeFirebase(); });
    // The gateway is optional. Its three questions are redirected to the services owned here,
    // which ties them to this object until the destructor replaces them.
    if (DesktopAWSManager* cloud = m_env.cloud) {
        cloud->isInternetAvailable = [this] { return m_connectivity->IsInternetAvailable(); };
        cloud->gameUserType = [this] { return m_clock->gameUserType; };
        cloud->checkForLocalUser = [this](std::function<void(GameUser)> done) { m_clock->CheckForLocalUser(std::move(done)); };
        // This handler and the start function below hold the gateway's raw pointer, so the gateway
        // must outlive this object.
        m_connections.Add(IpAddressManager::OnIpAddressFetched, [cloud] { cloud->IpAddressManager_OnIpAddressFetched(); });
        m_gate->SetStart("cloud", [cloud] { cloud->callInitOfAwsData(); });
    }
}

OutsideServices::~OutsideServices()
{
    // First, since the event sinks are static and their handlers could otherwise reach members
    // already destroyed.
    m_connections.Clear();
    m_analytics->OnDisable();
    if (DesktopAWSManager* cloud = m_env.cloud) {
        // The gateway may outlive these; it goes back to its own answers.
        cloud->isInternetAvailable = [] { return true; };
        cloud->gameUserType = [] { return GameUser::Live; };
        cloud->checkForLocalUser = nullptr;
    }
    // Undone by hand because m_provided is declared ahead of the services, so its own destructor
    // would run only after they are gone.
    m_provided.Undo();
}

void OutsideServices::OnEnable()
{
    m_analytics->OnEnable(m_env.screens);
    StoredGDPRController::CheckFacebookLogoutStatus(m_env.stored);
    // The clock starts before the gate, so whatever the gate starts from here on finds it running.
    m_clock->OnEnable();
    m_gate->OnEnable();
}

void OutsideServices::OnAppPause(bool paused)
{
    // Null where the SDKs have no social network; a pause then has no effect here.
    if (m_social)
        m_social->OnAppPause(paused);
}

nlohmann::json OutsideServices::Dump() const
{
    using nlohmann::json;
    json started = json::array();
    for (const auto& s : m_gate->started())
        started.push_back({ { "name", s.name }, { "at", s.at } });
    // Null sets a key that was never stored apart from one stored as 0.
    auto stored = [this](const SettingKey<int>& key) -> json {
        return m_env.stored.Has(key) ? json(m_env.stored.Get(key)) : json(nullptr);
    };
    const auto& d = m_consent->UserGDPR_Data;
    // The remote values are parsed back from their text so that they nest as JSON instead of one
    // long string.
    return {
        { "gate", { { "passed", m_gate->isSDkInitializeCalled }, { "at", m_gate->gatePassedAt ? json(*m_gate->gatePassedAt) : json(nullptr) } } },
        { "started", started },
        // The clock as the whole seconds it has run, so a replay gives the same dump whatever the day.
        { "clock", { { "elapsed", std::chrono::duration_cast<std::chrono::seconds>(m_clock->newServerTime() - m_clock->startTime()).count() },
                     { "startedAt", m_clock->startedAt() ? json(*m_clock->startedAt()) : json(nullptr) },
                     { "userType", UserTypeName(m_clock->gameUserType) },
                     { "testDevice", m_clock->isTestDevice } } },
        { "online", m_connectivity->IsInternetAvailable() },
        { "connectivity", NativeConnectivity::Name(m_connectivity->mode()) },
        { "consent",
          { { "GDPRPopup", stored(setting::GDPRPopup) }, { "GDPRPopupNewFlow", stored(setting::GDPRPopupNewFlow) },
            { "PersonalizeOfferAcceptSet", stored(setting::PersonalizeOfferAcceptSet) }, { "ConsentReceived", d.ConsentReceived },
            { "ConsentTimeStamp", d.ConsentTimeStamp }, { "PrivacyPolicyVersion", d.PrivacyPolicyVersion }, { "GDPR_user", d.GDPR_user },
            { "RDP_User", d.RDP_User }, { "ads_personalized_status", d.ads_personalized_status },
            { "ads_personalized_modified", d.ads_personalized_modified }, { "ads_personalized_timeStamp", d.ads_personalized_timeStamp } } },
        { "remote",
          { { "requests", m_remote->requests }, { "lastFetchAt", m_remote->lastFetchAt ? json(*m_remote->lastFetchAt) : json(nullptr) },
            { "outcome", m_remote->lastOutcome }, { "values", json::parse(m_remote->remoteConfigData().ToJson()) } } },
        { "sdk", m_sdks->Dump() },
        { "social", m_social ? m_social->Dump() : json(nullptr) },
        { "gameServices", m_gameServices ? m_gameServices->Dump() : json(nullptr) },
    };
}

} // namespace tessivo
