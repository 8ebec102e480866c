#pragma once

#include "services/links/ConnectivityLink.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tessivo {

// The desktop's online check. It answers at once, from what a background
// probe last found (a TCP connection to the cloud's host, every 30 s), so no
// frame ever waits on the network. The deployment setting connectivity
// (online or offline) fixes the answer and no probe runs; so does the older
// offline = 1. Until the first probe answers, the device counts as online.
class NativeConnectivity final : public ConnectivityLink {
public:
    enum class Mode { Probe, Online, Offline };
    static constexpr const char* ConfigKey = "connectivity"; // env TESSIVO_CONNECTIVITY
    static constexpr double kProbeEverySeconds = 30;

    // probe: one attempt, run on the probe's thread; by default a TCP connection
    // to the cloud's host with a 5 s time-out.
    explicit NativeConnectivity(std::function<bool()> probe = {}, double everySeconds = kProbeEverySeconds);
    ~NativeConnectivity() override;
    NativeConnectivity(const NativeConnectivity&) = delete;
    NativeConnectivity& operator=(const NativeConnectivity&) = delete;

    bool IsInternetAvailable() override;

    // The driver's net online|offline|probe; probe also probes again now.
    void SetMode(Mode mode);
    Mode mode() const { return m_mode; }
    static const char* Name(Mode mode);
    // "host:port" the default probe connects to.
    static std::string ProbeTarget();
    static bool Connect(const std::string& hostPort, int timeoutMs);

private:
    void Loop();

    std::function<bool()> m_probe;
    double m_every;
    std::atomic<Mode> m_mode { Mode::Probe };
    std::atomic<bool> m_online { true };
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    bool m_probeNow = false;
    std::thread m_thread;
};

} // namespace tessivo
