/*
 * Holds back the outside services until consent is stored, then starts them in table order, each
 * after its own delay. SetStart only stores functions; OnEnable opens two routes into
 * InitializeSDKs, the fetched address event and a timer, and the first call that finds consent
 * wins. Timer callbacks hold a weak pointer to m_alive and do nothing once the object is gone.
 */
#include "services/SDKInitializer.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "services/IpAddressManager.h"

namespace tessivo {

SDKInitializer::SDKInitializer(Settings& stored, DelayedCall after, std::function<double()> now)
    : m_stored(stored), m_after(std::move(after)), m_now(std::move(now))
{
    Locator::Provide<SDKInitializer>(this);
}

SDKInitializer::~SDKInitializer()
{
    *m_alive = false;
    OnDisable();
    Locator::Withdraw(this);
}

SDKInitializer* SDKInitializer::Instance() { return Locator::Find<SDKInitializer>(); }

void SDKInitializer::SetStart(const std::string& name, std::function<void()> start)
{
    for (auto& [known, call] : m_starts)
        if (known == name) {
            call = std::move(start);
            return;
        }
    m_starts.emplace_back(name, std::move(start));
}

void SDKInitializer::OnEnable()
{
    // Repeated enabling must not add a second listener, as only one id is kept for removal.
    if (!m_listening)
        m_listening = IpAddressManager::OnIpAddressFetched.Add([this] { InitializeSDKs(); });
    m_after(2.0, [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.expired())
            InitializeSDKs();
    });
}

void SDKInitializer::OnDisable()
{
    if (m_listening)
        IpAddressManager::OnIpAddressFetched.Remove(*m_listening);
    m_listening.reset();
}

void SDKInitializer::InitializeSDKs(bool)
{
    // A call before consent leaves the flag unset, so a later one can still pass.
    if (isSDkInitializeCalled || m_stored.Get(setting::GDPRPopup) != 1)
        return;
    // Set before any service starts, so a start function that calls back in here cannot begin a
    // second round.
    isSDkInitializeCalled = true;
    gatePassedAt = m_now();
    Log::Info("outside services: consent given, starting them");
    for (const Service& service : kServices) {
        // The function is looked up when the delay ends, so one set after the gate passed is still
        // used.
        auto start = [this, name = std::string(service.name)] {
            m_started.push_back({ name, m_now() });
            for (auto& [known, call] : m_starts)
                if (known == name && call)
                    call();
        };
        // With the gate at 12 s, game_services starts within this call, social is due at 12.3 and
        // analytics at 12.9.
        if (service.delay <= 0)
            start();
        else
            m_after(service.delay, [start, alive = std::weak_ptr<bool>(m_alive)] {
                if (!alive.expired())
                    start();
            });
    }
}

} // namespace tessivo
