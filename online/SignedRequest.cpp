#include "online/SignedRequest.h"

#include "online/SigV4.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace tessivo {

bool IsExpiredTokenRefusal(const HttpResponse& response)
{
    if (response.status != 400 && response.status != 403)
        return false;
    const auto doc = nlohmann::json::parse(response.body, nullptr, false);
    if (doc.is_object() && doc.contains("__type") && doc["__type"].is_string())
        return doc["__type"].get<std::string>().find("ExpiredToken") != std::string::npos;
    pugi::xml_document xml;
    return xml.load_string(response.body.c_str()) && std::string(xml.child("Error").child_value("Code")) == "ExpiredToken";
}

namespace {

void Attempt(std::shared_ptr<CredentialsProvider> credentials, SignedRequest request, HttpTransport::Completion done, bool mayRenew)
{
    auto* pool = credentials.get();
    pool->GetCredentialsAsync([credentials = std::move(credentials), request = std::move(request), done = std::move(done),
                               mayRenew](std::optional<AwsCredentials> keys, std::string error) mutable {
        if (!keys) {
            HttpResponse refused;
            refused.error = "no cloud credentials: " + error;
            return done(std::move(refused));
        }
        SigV4::Request toSign { request.method, request.endpoint.HostHeader(), request.path, request.query, request.headers, {} };
        toSign.payloadHash = SigV4::Sha256Hex(request.body);
        if (request.contentHashHeader)
            toSign.headers.emplace_back("X-Amz-Content-SHA256", toSign.payloadHash);
        if (!keys->sessionToken.empty())
            toSign.headers.emplace_back("X-Amz-Security-Token", keys->sessionToken);
        const SigV4::Signature signature = SigV4::SignHeaders(toSign, request.service, request.region, *keys);

        HttpRequest http;
        http.method = request.method;
        http.url = request.endpoint.Origin() + request.path + (request.query.empty() ? "" : "?" + request.query);
        http.headers = std::move(toSign.headers);
        http.headers.emplace_back("Authorization", signature.authorization);
        http.body = request.body;
        http.timeoutMs = request.timeoutMs;
        http.allowPlainHttp = request.endpoint.local;
        http.saveTo = request.saveTo;
        auto& transport = credentials->Transport();
        transport.Send(std::move(http), [credentials = std::move(credentials), request = std::move(request), done = std::move(done),
                                         mayRenew](HttpResponse response) mutable {
            if (mayRenew && IsExpiredTokenRefusal(response)) {
                credentials->ExpireCredentials();
                return Attempt(std::move(credentials), std::move(request), std::move(done), false);
            }
            done(std::move(response));
        });
    });
}

} // namespace

void SignedRequest::Send(std::shared_ptr<CredentialsProvider> credentials, SignedRequest request, HttpTransport::Completion done)
{
    Attempt(std::move(credentials), std::move(request), std::move(done), true);
}

} // namespace tessivo
