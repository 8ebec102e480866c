/*
 * Keeps the app's time and tells listeners when the user type is known. OnEnable marks the device
 * time and the monotonic seconds together, and newServerTime adds the whole seconds passed since
 * to that mark, so a later change of the device clock does not move it. Delayed calls go through
 * the injected timer and hold a weak pointer to m_alive, which expires with the object, so a late
 * one does nothing.
 */
#include "services/IpAddressManager.h"

#include "core/Config.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "profile/UserProfile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unistd.h>

namespace tessivo {

IpAddressManager::IpAddressManager(const WallClock& device, Seconds sinceStartUp, DelayedCall after)
    : m_device(device), m_sinceStartUp(std::move(sinceStartUp)), m_after(std::move(after))
{
    Locator::Provide<IpAddressManager>(this);
    deviceNames = { HostName() };
}

IpAddressManager::~IpAddressManager()
{
    *m_alive = false;
    Locator::Withdraw(this);
}

IpAddressManager* IpAddressManager::Instance() { return Locator::Find<IpAddressManager>(); }

void IpAddressManager::OnEnable()
{
    gameUserType = GameUser::Live;
    m_start = m_device.Now();
    m_startSeconds = m_sinceStartUp();
    CheckForLocalUser();

    if (IsTestDevice(deviceNames, Locator::Get<Config>().Get(MarkerConfigKey))) {
        isTestDevice = true;
        // The profile is looked up when the timer fires, and nothing happens if there is none by
        // then.
        m_after(1.0, [alive = std::weak_ptr<bool>(m_alive)] {
            if (alive.expired())
                return;
            if (UserProfile* profile = UserProfile::Instance())
                profile->PlatForm = SetTestPlatfrom(profile->PlatForm);
        });
    }
}

void IpAddressManager::OnDisable() {}

IpAddressManager::TimePoint IpAddressManager::newServerTime() const
{
    // Before OnEnable there is no start to count from, so the device clock answers.
    if (!m_start)
        return m_device.Now();
    // Started at 12.4 and asked at 15.3, the difference of 2.9 counts as 2 s; a negative
    // difference counts as 0.
    const double whole = std::floor(std::max(0.0, m_sinceStartUp() - m_startSeconds));
    return *m_start + std::chrono::seconds(static_cast<long long>(whole));
}

void IpAddressManager::CheckForLocalUser(std::function<void(GameUser)> callback)
{
    m_after(0.2, [this, alive = std::weak_ptr<bool>(m_alive), callback = std::move(callback)] {
        if (alive.expired())
            return;
        if (gameUserType != GameUser::NotDefined)
            s_fetched.Invoke();
        if (callback)
            callback(gameUserType);
    });
}

void IpAddressManager::OnAppPauseResumeHandle(bool isPaused)
{
    const double t = std::floor(m_sinceStartUp());
    (isPaused ? pauseStartTime : pauseEndTime) = t;
}

bool IpAddressManager::IsTestDevice(const std::vector<std::string>& names, const std::string& marker)
{
    // An empty marker is inside every name, so it would make every device a test device.
    if (marker.empty())
        return false;
    // Each name is copied and put in capitals but the marker is not, so the marker's letters must
    // be capitals to match.
    for (std::string name : names) {
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (!name.empty() && name.find(marker) != std::string::npos)
            return true;
    }
    return false;
}

std::string IpAddressManager::SetTestPlatfrom(const std::string& platform)
{
    if (platform.empty() || platform.find("_Test") != std::string::npos)
        return platform;
    return platform + "_Test";
}

std::string IpAddressManager::HostName()
{
    char name[256] = {};
    // The last byte stays zero, so a name cut to 255 bytes is still terminated.
    if (gethostname(name, sizeof name - 1) != 0) {
        Log::Warning("app clock: the host name is not known");
        return {};
    }
    return name;
}

} // namespace tessivo
