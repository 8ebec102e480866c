#pragma once

#include "online/HttpTransport.h"
#include "online/SigV4.h"

#include <functional>
#include <optional>
#include <string>

namespace tessivo {

// Who hands out the keys a request is signed with.
class CredentialsProvider {
public:
    using CredentialsCallback = std::function<void(std::optional<AwsCredentials>, std::string error)>;
    virtual ~CredentialsProvider() = default;
    virtual HttpTransport& Transport() const = 0;
    // Valid credentials, or none with the reason; never on the caller's stack.
    virtual void GetCredentialsAsync(CredentialsCallback done) = 0;
    // The service refused the credentials as expired: the next use fetches new ones.
    virtual void ExpireCredentials() = 0;
};

} // namespace tessivo
