#pragma once

#include "online/SignedRequest.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace tessivo {

struct TableResult {
    bool ok = false;       // status 200 and a JSON object came back
    nlohmann::json body;   // the answer when ok
    std::string error;     // the service's or the transport's reason otherwise
    std::string errorType; // the service's error type ("ConditionalCheckFailedException"), when it named one
};

// The table service's JSON protocol: one operation ("Query", "PutItem", ...)
// with its body, signed, answered on the main thread.
class TableClient {
public:
    TableClient(std::shared_ptr<CredentialsProvider> credentials, std::string region);

    void Call(const std::string& operation, const nlohmann::json& body, std::function<void(TableResult)> done) const;

    const std::string& Region() const { return m_region; }

private:
    std::shared_ptr<CredentialsProvider> m_credentials;
    std::string m_region;
};

} // namespace tessivo
