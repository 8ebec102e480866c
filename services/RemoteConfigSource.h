#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace tessivo {

class HttpTransport;

// One answer of the remote-configuration service to a fetch.
struct RemoteFetch {
    enum class Status { Success, Throttled, Failure, Pending };
    Status status = Status::Failure;
    std::map<std::string, nlohmann::json> values; // on success: every key the service knows
    std::string reason;                           // failure: why; empty when none was given
    std::string throttledUntil;                   // throttled: until when, as the service said
};

// Where the remote values come from. The answer arrives later, on the main thread.
class RemoteConfigSource {
public:
    using Done = std::function<void(RemoteFetch)>;
    virtual ~RemoteConfigSource() = default;
    // False when there is nothing to fetch from (no answer follows).
    virtual bool Fetch(Done done) = 0;
};

// The desktop: remote_config_url, a JSON object of key to value fetched over
// HTTP (off the main thread, with a time-out and a size cap; 429 throttles),
// or remote_config_file, the same object in a file. With neither, nothing.
class DesktopRemoteConfigSource final : public RemoteConfigSource {
public:
    static constexpr const char* UrlConfigKey = "remote_config_url";   // env TESSIVO_REMOTE_CONFIG_URL
    static constexpr const char* FileConfigKey = "remote_config_file"; // env TESSIVO_REMOTE_CONFIG_FILE
    static constexpr long kTimeoutMs = 10000;
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    explicit DesktopRemoteConfigSource(HttpTransport& transport);
    bool Fetch(Done done) override;

    // A body or file text to an answer.
    static RemoteFetch FromText(const std::string& text);

private:
    HttpTransport& m_transport;
};

// Tests: each fetch waits until the test answers it.
class RecordingRemoteConfigSource final : public RemoteConfigSource {
public:
    bool Fetch(Done done) override
    {
        ++requests;
        pending = std::move(done);
        return true;
    }
    void Answer(RemoteFetch fetch)
    {
        auto done = std::move(pending);
        pending = nullptr;
        if (done)
            done(std::move(fetch));
    }
    Done pending;
    int requests = 0;
};

} // namespace tessivo
