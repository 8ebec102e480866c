/*
 * Fetches the remote values from a configured URL or, when none is set, from a configured file,
 * and reports the outcome as a RemoteFetch. Both routes end in FromText, which turns the text into
 * key and value pairs without checking them against known fields. When Fetch returns true, the
 * outcome, failures included, comes through done.
 */
#include "services/RemoteConfigSource.h"

#include "core/Config.h"
#include "core/Files.h"
#include "core/Locator.h"
#include "online/HttpTransport.h"

namespace tessivo {

DesktopRemoteConfigSource::DesktopRemoteConfigSource(HttpTransport& transport) : m_transport(transport) {}

RemoteFetch DesktopRemoteConfigSource::FromText(const std::string& text)
{
    RemoteFetch fetch;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        fetch.reason = "the answer is not a JSON object";
        return fetch;
    }
    // A RemoteFetch starts out as Failure, so the early return above needs only a reason.
    fetch.status = RemoteFetch::Status::Success;
    for (const auto& [key, value] : doc.items())
        fetch.values[key] = value;
    return fetch;
}

bool DesktopRemoteConfigSource::Fetch(Done done)
{
    const Config& config = Locator::Get<Config>();
    // The URL wins when both settings are filled in; the file is not a fallback for a request that
    // fails.
    if (const std::string url = config.Get(UrlConfigKey); !url.empty()) {
        HttpRequest request;
        request.url = url;
        request.timeoutMs = kTimeoutMs;
        request.maxBodyBytes = kMaxBytes;
        request.allowPlainHttp = PlainHttpAllowed(url);
        // The callback holds only done and nothing of this object, so it does not depend on the
        // source still existing.
        m_transport.Send(std::move(request), [done = std::move(done)](HttpResponse response) {
            RemoteFetch fetch;
            // Tested first, since the general check for a 2xx status would report a 429 as an
            // ordinary failure and lose the retry time.
            if (response.status == 429) {
                fetch.status = RemoteFetch::Status::Throttled;
                fetch.throttledUntil = response.Header("retry-after");
            } else if (!response.Completed())
                fetch.reason = response.error.empty() ? "no answer" : response.error;
            else if (response.status / 100 != 2)
                fetch.reason = "HTTP " + std::to_string(response.status);
            else
                fetch = FromText(response.body);
            done(std::move(fetch));
        });
        return true;
    }
    if (const std::string path = config.Get(FileConfigKey); !path.empty()) {
        // Posted instead of answered on the spot, because the interface promises that the answer
        // comes later.
        m_transport.Post([path, done = std::move(done)] {
            const auto text = Files::Read(path);
            if (!text) {
                RemoteFetch fetch;
                fetch.reason = "cannot read " + path;
                done(std::move(fetch));
            } else if (text->size() > kMaxBytes) {
                RemoteFetch fetch;
                fetch.reason = path + " is larger than " + std::to_string(kMaxBytes) + " bytes";
                done(std::move(fetch));
            } else
                done(FromText(*text));
        });
        return true;
    }
    return false;
}

} // namespace tessivo
