/*
 * Runs the store's review in two stages: a request that prepares it and a launch that shows it.
 * The request leaves its result in _playReviewInfo, which the launch needs and then clears, so
 * each launch needs a fresh request before it. Both are routines that wait for the store's answer
 * without blocking the game.
 */
#include "shell/NativeReview_Manager.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/Settings.h"
#include "platform/driver/DumpRegistry.h"
#include "platform/services/OutsideSdks.h"
#include "services/links/ConnectivityLink.h"
#include "services/RemoteConfig.h"

#include <memory>

namespace tessivo {

namespace {
Settings& Stored() { return Locator::Get<Settings>(); }

bool Online()
{
    // No connectivity link counts as offline, so no request is made.
    ConnectivityLink* connectivity = Locator::Find<ConnectivityLink>();
    return connectivity && connectivity->IsInternetAvailable();
}
} // namespace

bool NativeReview_Manager::Enabled() { return Locator::Get<RemoteConfig>().remoteConfigData().nativereview_google_enabled == 1; }

void NativeReview_Manager::Awake()
{
    Singleton::Awake();
    // A duplicate must stop here, or the dump would get a second "NativeReview" entry.
    if (IsDestroying())
        return; // a copy: the first manager reports
    m_dumpId = DumpRegistry::Add("NativeReview", [this] { return Dump(); });
}

void NativeReview_Manager::OnDestroy()
{
    DumpRegistry::Remove(m_dumpId);
    Locator::Withdraw<NativeReview_Manager>(this);
}

void NativeReview_Manager::RequestReviewFlow(bool firstrequest)
{
    if (!Online() || !Enabled()) {
        isRequestSuccess = false;
        return;
    }
    // Written before the store answers: it records that a request was tried, not that it
    // succeeded.
    Stored().SetInt(firstrequest ? kFirstKey : kSecondKey, 1);
    // A newer request replaces one still awaited: the last one's outcome counts.
    StartRoutine("RequestFlowCoroutine", RequestFlowCoroutine());
}

void NativeReview_Manager::LaunchReviewFlow() { StartRoutine("LaunchFlowCoroutine", LaunchFlowCoroutine()); }

Routine NativeReview_Manager::RequestFlowCoroutine()
{
    if (!Enabled())
        co_return;
    StoreSdk* store = Locator::Find<StoreSdk>();
    if (!store) {
        isRequestSuccess = false;
        co_return;
    }
    // The store's callback shares this slot, so an answer that comes after the routine was
    // replaced still has valid memory to write to, and the newer request is not touched by it.
    auto arrived = std::make_shared<std::optional<SdkAnswer>>();
    ++m_requests;
    store->RequestReview([arrived](const SdkAnswer& a) { *arrived = a; });
    const std::optional<SdkAnswer>* pending = arrived.get();
    co_await Wait::Until([pending] { return pending->has_value(); });
    if (!(*arrived)->ok()) {
        Log::Info("review: the store prepared no review (", (*arrived)->message, ")");
        isRequestSuccess = false;
        co_return;
    }
    isRequestSuccess = true;
    // On success the answer's message is what LaunchReview later receives.
    _playReviewInfo = (*arrived)->message;
}

Routine NativeReview_Manager::LaunchFlowCoroutine()
{
    if (!Enabled())
        co_return;
    co_await Wait::Seconds(0.1);
    StoreSdk* store = Locator::Find<StoreSdk>();
    // Nothing prepared, or no store, ends the launch before it is counted.
    if (!_playReviewInfo || !store)
        co_return;
    auto arrived = std::make_shared<std::optional<SdkAnswer>>();
    ++m_launches;
    store->LaunchReview(*_playReviewInfo, [arrived](const SdkAnswer& a) { *arrived = a; });
    const std::optional<SdkAnswer>* pending = arrived.get();
    co_await Wait::Until([pending] { return pending->has_value(); });
    if (!(*arrived)->ok())
        Log::Info("review: the store's review sheet ended with ", SdkAnswer::Name((*arrived)->outcome), " (", (*arrived)->message, ")");
    // Cleared whatever the outcome, so one prepared review is not launched twice.
    _playReviewInfo.reset();
}

nlohmann::json NativeReview_Manager::Dump() const
{
    return { { "enabled", Enabled() },
             { "isRequestSuccess", isRequestSuccess },
             { "prepared", _playReviewInfo.has_value() },
             { "requests", m_requests },
             { "launches", m_launches },
             { kFirstKey, Stored().GetInt(kFirstKey) },
             { kSecondKey, Stored().GetInt(kSecondKey) } };
}

} // namespace tessivo
