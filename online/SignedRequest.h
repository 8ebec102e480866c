#pragma once

#include "online/CloudEndpoint.h"
#include "online/CredentialsProvider.h"
#include "online/HttpTransport.h"

#include <functional>
#include <memory>
#include <string>

namespace tessivo {

// One request to a cloud service, signed with the pool's temporary credentials
// in the header form. Without credentials nothing is sent and the call fails;
// a refusal of the token as expired fetches new credentials and sends once more.
struct SignedRequest {
    std::string service;
    std::string region;
    CloudEndpoint endpoint;
    std::string method = "POST";
    std::string path = "/"; // encoded
    std::string query;      // encoded, as from SigV4::QueryString
    HttpHeaders headers;
    std::string body;
    bool contentHashHeader = false; // the file store wants x-amz-content-sha256
    std::string payloadHash;        // empty: the SHA-256 of the body
    // The streaming form: the body is made from the seed signature once it is known.
    std::function<std::string(const SigV4::Signature&)> bodyFromSeed;
    std::string saveTo;
    long timeoutMs = 0; // the transport's default
    // A table page is at most a megabyte; the file store sets its own per object.
    std::size_t maxBodyBytes = 8u << 20;

    static void Send(std::shared_ptr<CredentialsProvider> credentials, SignedRequest request, HttpTransport::Completion done);
};

// The answer refuses the token as expired or unknown (the table service's and the file store's forms).
bool IsRefusedToken(const HttpResponse& response);

} // namespace tessivo
