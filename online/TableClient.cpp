/*
 * Wraps one table operation as a signed POST and sorts the HTTP answer into a result or an error.
 * Signing, credentials and the renewal of a refused token are left to SignedRequest.
 */
#include "online/TableClient.h"

#include "online/IdentityPoolCredentials.h"

namespace tessivo {

TableClient::TableClient(std::shared_ptr<CredentialsProvider> credentials, std::string region)
    : m_credentials(std::move(credentials)), m_region(std::move(region))
{
}

// The callback captures only done, not this, so the client may be gone when the answer comes.
void TableClient::Call(const std::string& operation, const nlohmann::json& body, std::function<void(TableResult)> done) const
{
    SignedRequest request;
    request.service = "dynamodb";
    request.region = m_region;
    request.endpoint = CloudEndpoint::Resolve("dynamodb", m_region);
    request.headers = { { "Content-Type", "application/x-amz-json-1.0" }, { "X-Amz-Target", "DynamoDB_20120810." + operation } };
    request.body = body.dump();
    SignedRequest::Send(m_credentials, std::move(request), [done = std::move(done)](HttpResponse response) {
        TableResult result;
        if (response.Completed() && response.status == 200) {
            // A body that doesn't parse becomes a discarded value rather than an exception, and ok
            // stays false.
            result.body = nlohmann::json::parse(response.body, nullptr, false);
            result.ok = result.body.is_object();
        }
        if (!result.ok) {
            result.error = response.Completed() && response.status == 200 ? "the answer is not a JSON object" : CloudErrorText(response);
            const auto doc = nlohmann::json::parse(response.body, nullptr, false);
            if (response.Completed() && response.status != 200 && doc.is_object() && doc.contains("__type") && doc["__type"].is_string()) {
                const std::string type = doc["__type"];
                // "prefix#ConditionalCheckFailedException" is cut to
                // "ConditionalCheckFailedException", so callers can compare the bare name.
                result.errorType = type.substr(type.find('#') == std::string::npos ? 0 : type.find('#') + 1);
            }
        }
        if (done)
            done(std::move(result));
    });
}

} // namespace tessivo
