#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessivo {

// Temporary or long-term cloud credentials. Held in memory only; never logged.
struct AwsCredentials {
    std::string accessKeyId;
    std::string secretKey;
    std::string sessionToken; // empty for long-term keys

    bool Empty() const { return accessKeyId.empty() || secretKey.empty(); }
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Signature Version 4 on OpenSSL's SHA-256 and HMAC.
namespace SigV4 {

inline constexpr std::string_view EmptyPayloadHash = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
inline constexpr std::string_view UnsignedPayload = "UNSIGNED-PAYLOAD";
inline constexpr std::string_view StreamingPayload = "STREAMING-AWS4-HMAC-SHA256-PAYLOAD";

std::string Sha256Hex(std::string_view data);
std::string Md5Hex(std::string_view data);
std::string HmacSha256(std::string_view key, std::string_view data); // raw bytes
std::string Hex(std::string_view bytes);

// Percent-encoding of the standard: unreserved characters stay, every other
// byte becomes %XX in upper case; keepSlash leaves "/" (and ":") of a path.
std::string Encode(std::string_view text, bool keepSlash = false);

// "name=value" pairs, both encoded, sorted as the canonical query wants them,
// joined by "&". Used both for the URL that is sent and for signing, so the two agree.
std::string QueryString(std::vector<std::pair<std::string, std::string>> params);

// What the signer needs of one request. path and query are as they go on the
// wire (already encoded); host is the Host header's value.
struct Request {
    std::string method;
    std::string host;
    std::string path = "/";
    std::string query;
    HttpHeaders headers; // every header here is signed
    std::string payloadHash;
};

struct Signature {
    std::string authorization;
    std::string amzDate;   // yyyyMMddTHHmmssZ
    std::string scope;     // date/region/service/aws4_request
    std::string signature; // hex
    std::string signingKey; // raw; the streaming form signs its chunks with it
};

std::string AmzDate(std::chrono::system_clock::time_point when);
std::string CanonicalRequest(const Request& request);

// The header form: adds "X-Amz-Date" and "Host" to request.headers, signs
// every header of the set and returns the signature; the caller adds
// "Authorization" (signature.authorization) to the same set.
Signature SignHeaders(Request& request, std::string_view service, std::string_view region, const AwsCredentials& credentials,
                      std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

// The query form: the caller's parameters ("a=1&b=2", values encoded) with the
// signer's four, signed with "host" alone over an unsigned payload. Returns the
// authorisation part for the URL: X-Amz-Algorithm, -Credential, -Date,
// -SignedHeaders and -Signature, in that order, after the caller's parameters.
std::string PresignQuery(std::string_view method, std::string_view host, std::string_view path, std::string_view parameters,
                         std::string_view service, std::string_view region, const AwsCredentials& credentials,
                         std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

// The streaming form: each chunk is signed with the previous chunk's signature,
// starting from the seed (the header signature of the request).
class ChunkSigner {
public:
    explicit ChunkSigner(const Signature& seed);
    // "size-in-hex;chunk-signature=...\r\n" + data + "\r\n"; an empty chunk ends the body.
    std::string Chunk(std::string_view data);

private:
    std::string m_signingKey;
    std::string m_amzDate;
    std::string m_scope;
    std::string m_previous;
};

// The whole aws-chunked body of a payload, in chunks of chunkSize bytes and the closing empty one.
std::string ChunkedBody(std::string_view payload, const Signature& seed, std::size_t chunkSize = 65536);
// Its length in bytes, known before any chunk is signed.
std::size_t ChunkedLength(std::size_t payloadLength, std::size_t chunkSize = 65536);

} // namespace SigV4
} // namespace tessivo
