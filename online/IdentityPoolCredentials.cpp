/*
 * Turns an identity pool id into temporary AWS keys with two JSON POSTs, GetId and then
 * GetCredentialsForIdentity. The identity is looked up in the stored settings first, while the
 * keys stay in memory until their renewal time. Callers that arrive during a fetch join a queue;
 * the first of them starts the request, and its answer empties the queue. The queues have no lock,
 * so calls and completions must share one thread.
 */
#include "online/IdentityPoolCredentials.h"

#include "core/CalendarTime.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "online/CloudEndpoint.h"

#include <nlohmann/json.hpp>

namespace tessivo {

using nlohmann::json;

// Picks the most specific text there is: the transport's error, then the JSON error's type and
// message, then the bare status.
std::string CloudErrorText(const HttpResponse& response)
{
    if (!response.error.empty())
        return response.error;
    // With exceptions off, a body that isn't JSON gives a discarded value, which fails is_object()
    // and falls through to the status.
    const json doc = json::parse(response.body, nullptr, false);
    if (doc.is_object() && doc.contains("__type")) {
        std::string type = doc["__type"].is_string() ? doc["__type"].get<std::string>() : "";
        // Keeps what follows the '#': "some.prefix#NotFound" becomes "NotFound", and a type
        // without '#' stays whole.
        type = type.substr(type.find('#') == std::string::npos ? 0 : type.find('#') + 1);
        for (const char* member : { "message", "Message" })
            if (doc.contains(member) && doc[member].is_string()) {
                // A refused signature may go on to quote the canonical request, session token and all.
                std::string message = doc[member].get<std::string>();
                return type + ": " + message.substr(0, message.find('\n'));
            }
        return type;
    }
    return "status " + std::to_string(response.status);
}

IdentityPoolCredentials::IdentityPoolCredentials(std::string poolId, std::string region, HttpTransport& transport)
    : m_poolId(std::move(poolId)), m_region(std::move(region)), m_transport(transport)
{
}

SettingKey<std::string> IdentityPoolCredentials::CacheKey() const { return setting::IdentityPoolId(m_poolId); }

std::string IdentityPoolCredentials::GetCachedIdentityId() const { return Locator::Get<Settings>().Get(CacheKey()); }

void IdentityPoolCredentials::Clear()
{
    // Both must go together: keys left in m_credentials would still be handed out for the deleted
    // identity until m_renewAt.
    Locator::Get<Settings>().Delete(CacheKey());
    m_credentials.reset();
}

// Hands done an empty error only for a completed 200 answer whose body is a JSON object, so the
// callbacks can parse the body again without guarding against a throw. The lambda's self keeps
// this object alive until the answer, which is why those callbacks may capture a plain this.
void IdentityPoolCredentials::Call(const std::string& action, const std::string& body,
                                   std::function<void(const HttpResponse&, std::string error)> done)
{
    const CloudEndpoint endpoint = CloudEndpoint::Resolve("cognito-identity", m_region);
    HttpRequest request;
    request.method = "POST";
    request.url = endpoint.Origin() + "/";
    request.allowPlainHttp = PlainHttpAllowed(request.url);
    request.maxBodyBytes = 64u << 10; // an identity or a set of keys
    request.headers = { { "Content-Type", "application/x-amz-json-1.1" }, { "X-Amz-Target", "AWSCognitoIdentityService." + action } };
    request.body = body;
    // The two calls that make and open an identity are the pool's public ones: they go unsigned.
    m_transport.Send(std::move(request), [self = shared_from_this(), done = std::move(done)](HttpResponse response) {
        const bool ok = response.Completed() && response.status == 200 && json::parse(response.body, nullptr, false).is_object();
        done(response, ok ? std::string() : CloudErrorText(response));
    });
}

void IdentityPoolCredentials::GetIdentityIdAsync(IdentityCallback done)
{
    if (std::string cached = GetCachedIdentityId(); !cached.empty()) {
        // Goes through Post so that a cached answer also arrives after this call has returned, as
        // a fetched one does.
        m_transport.Post([done = std::move(done), cached] { done(cached, {}); });
        return;
    }
    m_waitingForId.push_back(std::move(done));
    // A longer queue means a GetId is already out; a second one could create another identity for
    // the same device.
    if (m_waitingForId.size() > 1)
        return;
    Call("GetId", json { { "IdentityPoolId", m_poolId } }.dump(), [this](const HttpResponse& response, std::string error) {
        std::string id;
        if (error.empty()) {
            const json doc = json::parse(response.body);
            if (doc.contains("IdentityId") && doc["IdentityId"].is_string())
                id = doc["IdentityId"].get<std::string>();
            if (id.empty())
                error = "the identity service answered no identity";
        }
        // Stored only on success, so after a failure the next caller asks the service again.
        if (!id.empty())
            Locator::Get<Settings>().Set(CacheKey(), id);
        // The queue is emptied before the callbacks run: one that asks again then starts a new
        // request and doesn't grow the vector being walked.
        auto waiting = std::move(m_waitingForId);
        m_waitingForId.clear();
        for (auto& callback : waiting)
            callback(id, error);
    });
}

void IdentityPoolCredentials::GetCredentialsAsync(CredentialsCallback done)
{
    if (m_credentials && Clock::now() < m_renewAt) {
        m_transport.Post([done = std::move(done), credentials = *m_credentials] { done(credentials, {}); });
        return;
    }
    m_waiting.push_back(std::move(done));
    if (m_waiting.size() > 1)
        return;
    // Holds self because a cached identity comes back through Post, outside Call, where nothing
    // else need keep this object alive.
    GetIdentityIdAsync([self = shared_from_this()](std::string identityId, std::string error) {
        if (identityId.empty())
            self->FinishCredentials(std::nullopt, error);
        else
            self->FetchCredentials(identityId);
    });
}

void IdentityPoolCredentials::FetchCredentials(const std::string& identityId)
{
    Call("GetCredentialsForIdentity", json { { "IdentityId", identityId } }.dump(), [this](const HttpResponse& response, std::string error) {
        if (!error.empty())
            return FinishCredentials(std::nullopt, error);
        const json doc = json::parse(response.body);
        const json& c = doc.contains("Credentials") ? doc["Credentials"] : json();
        // A missing member or one that isn't a string reads as empty, so the completeness check
        // below catches it.
        auto text = [&](const char* name) { return c.is_object() && c.contains(name) && c[name].is_string() ? c[name].get<std::string>() : ""; };
        AwsCredentials credentials { text("AccessKeyId"), text("SecretKey"), text("SessionToken") };
        if (credentials.Empty() || credentials.sessionToken.empty())
            return FinishCredentials(std::nullopt, "the identity service answered incomplete credentials");
        const auto now = Clock::now();
        // Without a usable Expiration the keys serve until they are reset or replaced.
        m_renewAt = Clock::time_point::max();
        // Keys that last 3600 s are renewed 300 s before the end, since a quarter would be 900 s;
        // keys that last 600 s are renewed 150 s before it. An Expiration already past gives a
        // renewal time in the past too, so the next call fetches again.
        if (c.contains("Expiration") && c["Expiration"].is_number()) {
            std::string why;
            if (const auto expires = CalendarTime::FromUnixSeconds(c["Expiration"].get<double>(), why))
                // A quarter of the lifetime ahead, at most five minutes.
                m_renewAt = *expires - std::min<Clock::duration>(RenewAhead, (*expires - now) / 4);
            else
                Log::Warning("identity pool: refused the credentials' Expiration (", why, "); read as none");
        }
        FinishCredentials(credentials, {});
    });
}

void IdentityPoolCredentials::DropWaiting()
{
    // The callbacks move into locals so that they are destroyed after the members were last
    // touched; letting one go may release the last reference to this object. A late answer then
    // finds an empty queue and calls nobody.
    auto waiting = std::move(m_waiting);
    auto waitingForId = std::move(m_waitingForId);
    m_waiting.clear();
    m_waitingForId.clear();
}

void IdentityPoolCredentials::FinishCredentials(std::optional<AwsCredentials> credentials, const std::string& error)
{
    // A failure stores nullopt and so drops older keys. The state is set before the callbacks run,
    // so one that asks again sees the new result.
    m_credentials = credentials;
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& callback : waiting)
        callback(credentials, error);
}

} // namespace tessivo
