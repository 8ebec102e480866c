/*
 * Runs HTTP requests through libcurl on one background thread and returns each answer through a
 * poster. Send wraps the request in a Transfer, queues it and wakes the thread; Loop starts it
 * once the connection limits allow and lets curl drive it; Finish turns the outcome into a
 * response and posts the callback. The mutex guards the queue, the pending count and the stop
 * flag, while the waiting and running lists belong to the loop thread alone. The thread starts
 * with the first request that finds curl loaded, and the destructor stops and joins it.
 */
#include "online/HttpTransport.h"

#include "core/Files.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"
#include "platform/libraries/CurlFunctions.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace tessivo {

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return std::string(text);
}

// Only the stored names are lowered here, so lowerName must already be in lower case or nothing
// matches.
bool HasHeader(const HttpHeaders& headers, const std::string& lowerName)
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return Lower(h.first) == lowerName; });
}

// Where a request's connection goes (host:port), for the limit per host.
std::string ConnectionTarget(const CurlFunctions& curl, const HttpRequest& request)
{
    if (!request.connectTo.empty())
        return request.connectTo;
    CURLU* url = curl.url();
    std::string target = request.url; // unparsable: it fails on its own, apart from the rest
    char* host = nullptr;
    char* port = nullptr;
    if (curl.url_set(url, CURLUPART_URL, request.url.c_str(), 0) == CURLUE_OK && curl.url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK
        && curl.url_get(url, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
        target = Lower(host) + ":" + port;
    curl.free(host);
    curl.free(port);
    curl.url_cleanup(url);
    return target;
}

bool IsLoopbackHost(std::string host)
{
    host = Lower(std::move(host));
    // URL hosts and connect targets write IPv6 in brackets, which inet_pton rejects, so "[::1]"
    // becomes "::1" first.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if (host == "localhost")
        return true;
    in_addr v4 {};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6 {};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

} // namespace

// Judges the host the connection really goes to: connectTo, when given, overrides the URL's host,
// so the URL is then not looked at. Anything that cannot be parsed is refused.
bool PlainHttpAllowed(const std::string& url, const std::string& connectTo)
{
    if (!connectTo.empty()) {
        const auto colon = connectTo.rfind(':');
        const bool bracketed = connectTo.front() == '[';
        // The last colon must separate a port. In "[::1]:8443" it follows the bracket and the host
        // is "[::1]"; in "[::1]" it lies inside the address, so the target is refused.
        if (colon == std::string::npos || (bracketed && connectTo[colon - 1] != ']'))
            return false;
        return IsLoopbackHost(connectTo.substr(0, colon));
    }
    const CurlFunctions* loaded = Curl();
    if (!loaded)
        return false; // no request goes out anyway
    const CurlFunctions& curl = *loaded;
    CURLU* parsed = curl.url();
    char* host = nullptr;
    const bool loopback = curl.url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK
        && curl.url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && IsLoopbackHost(host);
    curl.free(host);
    curl.url_cleanup(parsed);
    return loopback;
}

// Returns the first match, or an empty string when there is none; OnHeader stores names in lower
// case, so lowerName must be too.
std::string HttpResponse::Header(const std::string& lowerName) const
{
    for (const auto& [name, value] : headers)
        if (name == lowerName)
            return value;
    return {};
}

// One request from Send to its answer. It is held by unique_ptr throughout because curl keeps raw
// pointers to it and to its error buffer, so its address must not change.
struct HttpTransport::Transfer {
    explicit Transfer(const CurlFunctions& c) : curl(c) { }

    const CurlFunctions& curl;
    HttpRequest request;
    std::string target;
    Completion done;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_slist* connectList = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    bool overLimit = false;

    ~Transfer()
    {
        // The easy handle goes first, because it still points at both lists, which curl does not
        // copy.
        if (easy)
            curl.easy_cleanup(easy);
        curl.slist_free_all(headerList);
        curl.slist_free_all(connectList);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self)
    {
        auto* transfer = static_cast<Transfer*>(self);
        const std::size_t cap = transfer->request.maxBodyBytes;
        // The check comes before the append, so the body never outgrows the cap: with a cap of
        // 1048576 and 1040000 bytes held, a chunk of 16384 would make 1056384 and is refused. A
        // cap of 0 means no limit.
        if (cap && transfer->response.body.size() + size * count > cap) {
            transfer->overLimit = true;
            return 0; // curl stops the transfer
        }
        transfer->response.body.append(data, size * count);
        return size * count;
    }

    // Curl calls this once per header line. "Content-Length: 12" is stored as "content-length" and
    // "12"; the blank line that ends the headers has no colon and is passed over.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self)
    {
        auto& response = static_cast<Transfer*>(self)->response;
        std::string_view line(data, size * count);
        if (line.rfind("HTTP/", 0) == 0) {
            response.headers.clear(); // a new status line: an interim answer came first
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            response.headers.emplace_back(Lower(std::string(line.substr(0, colon))), Trimmed(line.substr(colon + 1)));
        }
        return size * count;
    }

    // Runs on the loop thread just before the handle is added, so time spent waiting for a
    // connection does not count into the time-out. The transfer's request must not change
    // afterwards, as curl reads the body from it.
    void Prepare()
    {
        easy = curl.easy_init();
        curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // Keeps curl from using signals for its time-outs, which would be unsafe in a process with
        // several threads.
        curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
        curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(request.timeoutMs, 10000L));
        const char* protocols = request.allowPlainHttp ? "http,https" : "https";
        curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
        curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
        // A redirect is not followed: a 3xx status reaches the caller as the answer.
        curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl.easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl.easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl.easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (!request.connectTo.empty()) {
            connectList = curl.slist_append(nullptr, ("::" + request.connectTo).c_str());
            curl.easy_setopt(easy, CURLOPT_CONNECT_TO, connectList);
        }

        if (request.method == "GET") {
            curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            // Curl keeps this pointer without copying the bytes, and the explicit size lets a body
            // hold zero bytes. Setting it alone would send a POST, hence the custom method name
            // above.
            curl.easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
        for (const auto& [name, value] : request.headers)
            headerList = curl.slist_append(headerList, (name + ": " + value).c_str());
        // curl would add a form content type and an Expect header of its own.
        if (!HasHeader(request.headers, "content-type"))
            headerList = curl.slist_append(headerList, "Content-Type:");
        // A name with nothing after its colon tells curl to leave that header out.
        headerList = curl.slist_append(headerList, "Expect:");
        curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    }
};

HttpTransport::HttpTransport(Poster poster, long defaultTimeoutMs) : m_post(std::move(poster)), m_defaultTimeoutMs(defaultTimeoutMs)
{
    if (!m_post) {
        // The process-wide queue the frame loop drains; made now, so it outlives a static transport.
        MainThreadQueue& queue = MainThreadQueue::Fallback();
        m_post = [&queue](std::function<void()> job) { queue.Post(std::move(job)); };
    }
}

void HttpTransport::Start(const CurlFunctions& curl)
{
    std::call_once(m_started, [&] {
        m_curl = &curl;
        m_multi = curl.multi_init();
        // The loop limits the connections per host itself and hands curl no more transfers than it may
        // run at once: curl's own queue would count the wait into each request's time-out (and this
        // curl times queued transfers out early). The total is curl's too, so that it closes idle
        // connections to make room.
        curl.multi_setopt(static_cast<CURLM*>(m_multi), CURLMOPT_MAX_TOTAL_CONNECTIONS, kConnections);
        // Started last, because Loop reads m_curl and m_multi without a lock.
        m_thread = std::thread([this] { Loop(); });
    });
}

HttpTransport::~HttpTransport()
{
    if (!m_thread.joinable())
        return; // nothing was ever sent
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Ends the loop's poll at once instead of after up to a second. The join must come before the
    // cleanup, since the loop uses the multi handle until it returns.
    m_curl->multi_wakeup(static_cast<CURLM*>(m_multi));
    m_thread.join();
    m_curl->multi_cleanup(static_cast<CURLM*>(m_multi));
}

HttpTransport& HttpTransport::Shared()
{
    static HttpTransport transport;
    return transport;
}

// The completion is never called from inside this method; it goes to the poster, even when curl
// could not be loaded. That early answer does not touch the pending count.
void HttpTransport::Send(HttpRequest request, Completion done)
{
    std::string why;
    const CurlFunctions* curl = Curl(&why);
    if (!curl) {
        // Answered as a request that reached nobody, and later, as every answer is.
        HttpResponse response;
        response.error = "no HTTP client: " + why;
        m_post([done = std::move(done), response = std::move(response)]() mutable {
            if (done)
                done(std::move(response));
        });
        return;
    }
    Start(*curl);
    auto transfer = std::make_unique<Transfer>(*curl);
    transfer->request = std::move(request);
    if (transfer->request.timeoutMs <= 0)
        transfer->request.timeoutMs = m_defaultTimeoutMs;
    transfer->target = ConnectionTarget(*curl, transfer->request);
    transfer->done = std::move(done);
    {
        std::lock_guard lock(m_mutex);
        m_queued.push_back(std::move(transfer));
        // Counted under the same lock as the push, so the loop cannot finish a transfer before it
        // is counted.
        ++m_pending;
    }
    // A wake-up that arrives before the loop reaches its poll is kept and makes that poll return
    // at once, so a new request does not sit out the sleep.
    curl->multi_wakeup(static_cast<CURLM*>(m_multi));
}

int HttpTransport::Pending() const
{
    std::lock_guard lock(m_mutex);
    return m_pending;
}

void HttpTransport::Loop()
{
    const CurlFunctions& curl = *m_curl;
    auto* multi = static_cast<CURLM*>(m_multi);
    std::vector<std::unique_ptr<Transfer>> waiting; // in the order sent
    std::vector<std::unique_ptr<Transfer>> running;
    std::map<std::string, long> perTarget;
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                break;
            for (auto& transfer : m_queued)
                waiting.push_back(std::move(transfer));
            m_queued.clear();
        }
        for (auto it = waiting.begin(); it != waiting.end() && static_cast<long>(running.size()) < kConnections;) {
            long& open = perTarget[(*it)->target];
            // A transfer whose host is full is passed over but keeps its place, so one busy host
            // does not hold up requests to others behind it.
            if (open >= kConnectionsPerHost) {
                ++it;
                continue;
            }
            ++open;
            (*it)->Prepare();
            curl.multi_add_handle(multi, (*it)->easy);
            running.push_back(std::move(*it));
            it = waiting.erase(it);
        }
        int active = 0;
        curl.multi_perform(multi, &active);
        int left = 0;
        bool freed = false;
        while (CURLMsg* message = curl.multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            auto it = std::find_if(running.begin(), running.end(), [&](const auto& t) { return t->easy == message->easy_handle; });
            // The result is copied out first, because removing the handle invalidates the message.
            const int code = message->data.result;
            curl.multi_remove_handle(multi, message->easy_handle);
            if (it == running.end())
                continue;
            std::unique_ptr<Transfer> done = std::move(*it);
            running.erase(it);
            // Dropping the entry at zero keeps the map to hosts with transfers open.
            if (--perTarget[done->target] == 0)
                perTarget.erase(done->target);
            freed = true;
            Finish(std::move(done), code);
        }
        // A finished transfer freed a connection a waiting one may take: round again before sleeping.
        if (!freed || waiting.empty())
            curl.multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Leaving: what is still open is dropped without a callback.
    for (auto& transfer : running)
        curl.multi_remove_handle(multi, transfer->easy);
}

// Runs on the loop thread after the handle has left the multi handle. Saving the file happens here
// too, so other transfers wait while it is written.
void HttpTransport::Finish(std::unique_ptr<Transfer> transfer, int curlCode)
{
    const CurlFunctions& curl = transfer->curl;
    HttpResponse& response = transfer->response;
    long status = 0;
    curl.easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    if (transfer->overLimit) // curl's own text would only say the write failed
        response.error = "body larger than " + std::to_string(transfer->request.maxBodyBytes) + " bytes";
    else if (curlCode != CURLE_OK)
        response.error = transfer->errorText[0] ? transfer->errorText : curl.easy_strerror(static_cast<CURLcode>(curlCode));
    // The status stays even when the body is dropped, so a download over its cap can show 200 with
    // an error and no bytes.
    if (curlCode != CURLE_OK)
        response.body.clear(); // a body cut short is no body
    // Only a whole 2xx answer is written, and before the callback is posted, so the file is in
    // place when the caller hears of it. A failed write leaves saved false, but the body is still
    // delivered.
    if (response.Completed() && response.status / 100 == 2 && !transfer->request.saveTo.empty())
        response.saved = Files::WriteAtomically(transfer->request.saveTo, response.body);

    std::string stopped;
    if (transfer->overLimit) {
        const std::string& url = transfer->request.url;
        stopped = url.substr(0, url.find('?')); // the query may carry a signature
    }
    auto job = [done = std::move(transfer->done), response = std::move(response), stopped = std::move(stopped)]() mutable {
        if (!stopped.empty())
            Log::Warning("download from ", stopped, " stopped: ", response.error);
        if (done)
            done(std::move(response));
    };
    // Frees the curl handle before the answer can be seen. The response reference points into the
    // transfer, so nothing below may use it; the job has taken what it needs.
    transfer.reset();
    // Posted before it stops counting: whoever waits for no request in flight finds its answer queued.
    m_post(std::move(job));
    {
        std::lock_guard lock(m_mutex);
        --m_pending;
    }
    m_idle.notify_all();
}

// Returns false if requests are still in flight when the bound runs out. True means the answers
// have been handed to the poster, not that their callbacks have run.
bool HttpTransport::WaitIdle(std::chrono::milliseconds bound) const
{
    std::unique_lock lock(m_mutex);
    return m_idle.wait_for(lock, bound, [this] { return m_pending == 0; });
}

} // namespace tessivo
