#pragma once

#include "core/SettingKey.h"
#include "online/SignedRequest.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

// Temporary credentials for one identity pool: the device's identity in the
// pool (GetId) and credentials for it (GetCredentialsForIdentity), renewed
// before they expire. The identity is kept per pool in the stored settings,
// so a new object for the same pool returns it until Clear().
// Built on any thread; used on the main thread only.
class IdentityPoolCredentials : public CredentialsProvider, public std::enable_shared_from_this<IdentityPoolCredentials> {
public:
    using Clock = std::chrono::system_clock;
    using IdentityCallback = std::function<void(std::string identityId, std::string error)>;

    IdentityPoolCredentials(std::string poolId, std::string region, HttpTransport& transport);

    const std::string& PoolId() const { return m_poolId; }
    const std::string& Region() const { return m_region; }
    HttpTransport& Transport() const override { return m_transport; }

    std::string GetCachedIdentityId() const;
    void GetIdentityIdAsync(IdentityCallback done);
    // Fetched or renewed when needed.
    void GetCredentialsAsync(CredentialsCallback done) override;
    void ExpireCredentials() override { m_credentials.reset(); }
    // Forgets the identity and the credentials, so the next use makes a new identity.
    void Clear();
    // Lets go of the callers still waiting, unanswered: their requests hold this pool, so a
    // fetch that never ends (the app quits meanwhile) would otherwise keep both alive.
    void DropWaiting();

    // The identity service's clock may run ahead of ours; renew this long before the end at most.
    static constexpr std::chrono::seconds RenewAhead { 300 };

private:
    void Call(const std::string& action, const std::string& body, std::function<void(const HttpResponse&, std::string error)> done);
    void FetchCredentials(const std::string& identityId);
    void FinishCredentials(std::optional<AwsCredentials> credentials, const std::string& error);
    SettingKey<std::string> CacheKey() const;

    std::string m_poolId;
    std::string m_region;
    HttpTransport& m_transport;
    std::optional<AwsCredentials> m_credentials;
    Clock::time_point m_renewAt {};
    std::vector<CredentialsCallback> m_waiting; // callers while a fetch is on its way
    std::vector<IdentityCallback> m_waitingForId;
};

// The service's error text from a JSON error answer ("type: message"), or the
// transport's error, or the status.
std::string CloudErrorText(const HttpResponse& response);

} // namespace tessivo
