#pragma once

#include "online/SigV4.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tessivo {

struct CurlFunctions;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    long timeoutMs = 0; // 0: the transport's default
    // Plain http only where PlainHttpAllowed says so; anything else must be
    // https, with the peer's certificate checked.
    bool allowPlainHttp = false;
    // Where set, the body also goes to this file, written whole or not at all.
    std::string saveTo;
    // Where set ("host:port"), the connection goes there whatever the URL's host,
    // which stays in the request line and the Host header.
    std::string connectTo;
    // Where set, a longer body ends the transfer as it arrives, with an error and a log line.
    std::size_t maxBodyBytes = 0;
};

struct HttpResponse {
    int status = 0;                // 0 when no answer came
    std::string error;             // transport error; empty when the exchange completed
    HttpHeaders headers;           // names in lower case
    std::string body;              // the whole body
    bool saved = false;            // saveTo was written

    bool Completed() const { return error.empty() && status != 0; }
    std::string Header(const std::string& lowerName) const;
};

// The one rule for plain http: only to this machine (127.0.0.0/8, ::1 or
// "localhost"), where the tests' servers and a developer's own run. The
// connection's target decides: connectTo ("host:port") when set, else the URL's host.
bool PlainHttpAllowed(const std::string& url, const std::string& connectTo = {});

// HTTP on libcurl's multi interface, on one thread of its own; libcurl is opened at the first request (the game
// runs offline without it: every request then fails, saying why). Completions are
// handed to the poster (the main-thread queue in the game), never run on the
// caller's stack, so a caller's state is always settled when its callback runs.
// A few connections per host at most: a burst waits here for a free one, and a
// request's time-out starts when it goes out, not while it waits its turn.
class HttpTransport {
public:
    using Completion = std::function<void(HttpResponse)>;
    using Poster = std::function<void(std::function<void()>)>;

    explicit HttpTransport(Poster poster = {}, long defaultTimeoutMs = 30000);
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    void Send(HttpRequest request, Completion done);
    // Hands a job to the main thread the way completions go: a failure found
    // before sending still reaches its caller later, never inside the call.
    void Post(std::function<void()> job) { m_post(std::move(job)); }

    // Requests not yet answered (queued or on the wire).
    int Pending() const;
    // Waits until every request sent has been answered and its completion
    // handed to the poster, at most bound; false when some were still out.
    bool WaitIdle(std::chrono::milliseconds bound) const;

    static HttpTransport& Shared();

private:
    struct Transfer;
    static constexpr long kConnectionsPerHost = 8;
    static constexpr long kConnections = 16;
    void Start(const CurlFunctions& curl); // the thread and curl's handle, at the first request
    void Loop();
    void Finish(std::unique_ptr<Transfer> transfer, int curlCode);

    Poster m_post;
    long m_defaultTimeoutMs;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_idle;
    std::vector<std::unique_ptr<Transfer>> m_queued;
    int m_pending = 0;
    bool m_stopping = false;
    std::once_flag m_started;
    const CurlFunctions* m_curl = nullptr;
    void* m_multi = nullptr;
    std::thread m_thread;
};

} // namespace tessivo
