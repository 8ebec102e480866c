/*
 * Turns a request into a signed HTTP call and decides whether a refused one deserves a second try.
 * An attempt gets credentials, signs a copy of the headers, builds the HTTP request and hands it
 * to the provider's own transport. The provider, request and completion are moved from callback to
 * callback, so the answer's handler still holds all it needs to start over.
 */
#include "online/SignedRequest.h"

#include "online/SigV4.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace tessivo {

// Looks for the error code first in a JSON "__type", then in the XML "Error/Code" element. A code
// that isn't listed, or a body with neither form, counts as no refusal.
bool IsRefusedToken(const HttpResponse& response)
{
    if (response.status != 400 && response.status != 403)
        return false;
    std::string code;
    // With exceptions off, a body that isn't JSON gives a discarded value, which is no object, so
    // XML falls through to the second branch.
    const auto doc = nlohmann::json::parse(response.body, nullptr, false);
    if (doc.is_object() && doc.contains("__type") && doc["__type"].is_string()) {
        code = doc["__type"].get<std::string>();
        // Keeps what follows the "#": "prefix#ExpiredTokenException" becomes
        // "ExpiredTokenException", and a type without "#" stays whole.
        code = code.substr(code.find('#') == std::string::npos ? 0 : code.find('#') + 1);
    } else if (pugi::xml_document xml; xml.load_string(response.body.c_str())) {
        code = xml.child("Error").child_value("Code");
    }
    for (const char* refused : { "ExpiredToken", "ExpiredTokenException", "UnrecognizedClientException", "InvalidToken", "InvalidAccessKeyId" })
        if (code == refused)
            return true;
    return false;
}

namespace {

void Attempt(std::shared_ptr<CredentialsProvider> credentials, SignedRequest request, HttpTransport::Completion done, bool mayRenew)
{
    // Read before the captures below empty the shared_ptr; from then on the callback keeps the
    // provider alive.
    auto* pool = credentials.get();
    pool->GetCredentialsAsync([credentials = std::move(credentials), request = std::move(request), done = std::move(done),
                               mayRenew](std::optional<AwsCredentials> keys, std::string error) mutable {
        if (!keys) {
            HttpResponse refused;
            refused.error = "no cloud credentials: " + error;
            return done(std::move(refused));
        }
        // The headers are copied, so a second attempt starts from the caller's set and not from
        // one that already has a date, token and signature.
        SigV4::Request toSign { request.method, request.endpoint.HostHeader(), request.path, request.query, request.headers, {} };
        toSign.payloadHash = request.payloadHash.empty() ? SigV4::Sha256Hex(request.body) : request.payloadHash;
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
        // Runs only after signing, because the streaming body is derived from the signature. An
        // empty payloadHash would cover request.body, not the body made here.
        http.body = request.bodyFromSeed ? request.bodyFromSeed(signature) : request.body;
        http.timeoutMs = request.timeoutMs;
        http.saveTo = request.saveTo;
        http.connectTo = request.endpoint.connectTo;
        http.allowPlainHttp = PlainHttpAllowed(http.url, http.connectTo);
        http.maxBodyBytes = request.maxBodyBytes;
        auto& transport = credentials->Transport();
        transport.Send(std::move(http), [credentials = std::move(credentials), request = std::move(request), done = std::move(done),
                                         mayRenew](HttpResponse response) mutable {
            // The second attempt passes false, so a repeated refusal reaches the caller instead of
            // looping.
            if (mayRenew && IsRefusedToken(response)) {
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
