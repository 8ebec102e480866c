#pragma once

#include "core/Event.h"
#include "core/WallClock.h"
#include "online/GameUser.h"
#include "services/ServiceTimer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

// The app clock and the backend user type. The clock is the device's UTC time
// at enable plus the whole seconds of monotonic time since then, so time in the
// background, an unfocused window and long frames all count once, and exactly.
class IpAddressManager {
    static inline Event<> s_fetched;

public:
    using TimePoint = WallClock::TimePoint;
    // Monotonic seconds since start-up: the steady clock in a window, the virtual clock under the driver.
    using Seconds = std::function<double()>;

    IpAddressManager(const WallClock& device, Seconds sinceStartUp, DelayedCall after);
    ~IpAddressManager();
    IpAddressManager(const IpAddressManager&) = delete;
    IpAddressManager& operator=(const IpAddressManager&) = delete;

    // The user type is known: the outside-service gate and the cloud gateway start on it.
    static inline Sink<> OnIpAddressFetched { s_fetched };
    static IpAddressManager* Instance();

    // Starts the clock, raises OnIpAddressFetched 0.2 s later and checks for a test device.
    void OnEnable();
    void OnDisable();

    TimePoint newServerTime() const;
    // Seconds since start-up when the clock started (none before enable).
    TimePoint startTime() const { return m_start.value_or(m_device.Now()); }
    std::optional<double> startedAt() const { return m_start ? std::optional<double>(m_startSeconds) : std::nullopt; }
    // Waits 0.2 s; raises OnIpAddressFetched unless the type is NotDefined; then answers the type.
    void CheckForLocalUser(std::function<void(GameUser)> callback = {});
    // Pause and resume only mark their moments: the clock counts the time between on its own.
    void OnAppPauseResumeHandle(bool isPaused);

    GameUser gameUserType = GameUser::Live;
    bool isTestDevice = false;
    double pauseStartTime = 0; // whole seconds since start-up
    double pauseEndTime = 0;

    // The device's names; the desktop has one, the host name. The marker is a
    // deployment setting (test_device_marker); an empty one marks no device.
    std::vector<std::string> deviceNames;
    static constexpr const char* MarkerConfigKey = "test_device_marker"; // env TESSIVO_TEST_DEVICE_MARKER
    static bool IsTestDevice(const std::vector<std::string>& names, const std::string& marker);
    // Appends "_Test" to a platform text of a test device, once.
    static std::string SetTestPlatfrom(const std::string& platform);
    static std::string HostName();

private:
    const WallClock& m_device;
    Seconds m_sinceStartUp;
    DelayedCall m_after;
    std::optional<TimePoint> m_start;
    double m_startSeconds = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessivo
