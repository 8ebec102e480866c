/*
 * Keeps an online answer up to date on a background thread, so that callers read it without
 * waiting. Loop probes, stores the result in m_online and sleeps until the interval ends or
 * SetMode or the destructor wakes it; IsInternetAvailable uses that result only in Probe mode.
 * m_mutex guards m_stopping and m_probeNow, while the mode and the result are atomic because they
 * are also read without the lock.
 */
#include "services/NativeConnectivity.h"

#include "core/Config.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "online/CloudEndpoint.h"

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tessivo {

namespace {
NativeConnectivity::Mode ConfiguredMode()
{
    const Config& config = Locator::Get<Config>();
    const std::string fixed = config.Get(NativeConnectivity::ConfigKey);
    // This setting is looked at first, so "online" wins even over offline = 1; an unknown text
    // still lets offline = 1 decide.
    if (fixed == "online")
        return NativeConnectivity::Mode::Online;
    if (fixed == "offline" || config.GetInt("offline", 0) == 1)
        return NativeConnectivity::Mode::Offline;
    if (!fixed.empty())
        Log::Warning("connectivity: '", fixed, "' is neither online nor offline; probing");
    return NativeConnectivity::Mode::Probe;
}
} // namespace

NativeConnectivity::NativeConnectivity(std::function<bool()> probe, double everySeconds)
    : m_probe(std::move(probe)), m_every(everySeconds), m_mode(ConfiguredMode())
{
    if (!m_probe)
        m_probe = [target = ProbeTarget()] { return Connect(target, 5000); };
    // Started last, as Loop uses m_probe and the other members at once.
    m_thread = std::thread([this] { Loop(); });
}

NativeConnectivity::~NativeConnectivity()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // Waits for a probe in progress to return, so a slow one delays destruction.
    m_thread.join();
}

bool NativeConnectivity::IsInternetAvailable()
{
    switch (m_mode.load()) {
    case Mode::Online:
        return true;
    case Mode::Offline:
        return false;
    case Mode::Probe:
        break;
    }
    return m_online.load();
}

void NativeConnectivity::SetMode(Mode mode)
{
    {
        std::lock_guard lock(m_mutex);
        m_mode = mode;
        m_probeNow = mode == Mode::Probe;
    }
    m_wake.notify_all();
}

const char* NativeConnectivity::Name(Mode mode)
{
    switch (mode) {
    case Mode::Online:
        return "online";
    case Mode::Offline:
        return "offline";
    case Mode::Probe:
        break;
    }
    return "probe";
}

void NativeConnectivity::Loop()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_mode == Mode::Probe) {
            // The lock is released for the probe, so SetMode and the destructor are not held up at
            // the mutex by the network.
            lock.unlock();
            const bool online = m_probe();
            lock.lock();
            // exchange gives the former answer, so only a change is logged; as m_online starts
            // true, a first success is silent.
            if (online != m_online.exchange(online))
                Log::Info("connectivity: ", online ? "online" : "offline");
        }
        m_probeNow = false;
        m_wake.wait_for(lock, std::chrono::duration<double>(m_every), [this] { return m_stopping || m_probeNow; });
    }
}

std::string NativeConnectivity::ProbeTarget()
{
    const CloudEndpoint endpoint = CloudEndpoint::Resolve("dynamodb", "us-west-2");
    if (!endpoint.connectTo.empty())
        return endpoint.connectTo;
    const int port = endpoint.port ? endpoint.port : (endpoint.scheme == "http" ? 80 : 443);
    return endpoint.host + ":" + std::to_string(port);
}

bool NativeConnectivity::Connect(const std::string& hostPort, int timeoutMs)
{
    const auto colon = hostPort.rfind(':');
    if (colon == std::string::npos)
        return false;
    addrinfo hints {};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(hostPort.substr(0, colon).c_str(), hostPort.substr(colon + 1).c_str(), &hints, &found) != 0)
        return false;
    bool connected = false;
    for (addrinfo* a = found; a && !connected; a = a->ai_next) {
        // Non-blocking, so that connect returns at once and poll sets the limit. timeoutMs applies
        // to each address, so a host with several can take several times as long.
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        if (connect(fd, a->ai_addr, a->ai_addrlen) == 0)
            connected = true;
        else if (errno == EINPROGRESS) {
            pollfd p { fd, POLLOUT, 0 };
            int error = 0;
            socklen_t length = sizeof error;
            // Writable only means the attempt has ended; SO_ERROR tells whether it succeeded.
            connected = poll(&p, 1, timeoutMs) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        close(fd);
    }
    freeaddrinfo(found);
    return connected;
}

} // namespace tessivo
