/*
 * Signs requests by AWS Signature Version 4. A request is brought into canonical form and hashed,
 * and the hash is signed with a key derived from the secret, date, region and service. SignHeaders
 * produces an Authorization value, PresignQuery puts the signature into URL parameters, and
 * ChunkSigner continues from an earlier signature to sign a body piece by piece. Signer and
 * service must build the same bytes, so order, case and blanks matter throughout.
 */
#include "online/SigV4.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <ctime>
#include <map>

namespace tessivo::SigV4 {

std::string Hex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, so that a byte above 127 gives a valid index: 0xAF becomes "af", where a signed
    // char could shift to a negative number.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string Sha256Hex(std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex({ reinterpret_cast<const char*>(digest), length });
}

std::string Md5Hex(std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr);
    return Hex({ reinterpret_cast<const char*>(digest), length });
}

// Returns the 32 raw bytes, not hex, because Sign feeds each result in as the next key.
std::string HmacSha256(std::string_view key, std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()), data.size(),
         digest, &length);
    return { reinterpret_cast<const char*>(digest), length };
}

// Works byte by byte, so a UTF-8 character becomes several escapes. "a b/c" gives "a%20b%2Fc", or
// "a%20b/c" with keepSlash, which also spares ':'. The hex digits must be upper case, as the
// canonical form is compared byte for byte.
std::string Encode(std::string_view text, bool keepSlash)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || (keepSlash && (c == '/' || c == ':'))) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

namespace {

// "a=1&b=2", the pairs sorted as the canonical query has them.
std::string SortedPairs(std::vector<std::pair<std::string, std::string>> pairs)
{
    // Sorts by name and then by value, so repeated names also have a fixed order.
    std::sort(pairs.begin(), pairs.end());
    std::string out;
    for (const auto& [name, value] : pairs) {
        if (!out.empty())
            out += '&';
        out += name + "=" + value;
    }
    return out;
}

} // namespace

std::string QueryString(std::vector<std::pair<std::string, std::string>> params)
{
    // Encoding comes before sorting because the canonical order is that of the encoded text. The
    // pairs b=2 and a="x y" become "a=x%20y&b=2".
    for (auto& [name, value] : params) {
        name = Encode(name);
        value = Encode(value);
    }
    return SortedPairs(std::move(params));
}

std::string AmzDate(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc {};
    gmtime_r(&seconds, &utc);
    // Sixteen characters in the form YYYYMMDDTHHMMSSZ and the terminator. The signing code takes
    // the first eight as the date.
    char text[17];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

namespace {

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Runs of white space become one blank and the ends are trimmed.
std::string Folded(std::string_view value)
{
    std::string out;
    bool pendingBlank = false;
    for (char c : value) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            // A blank is only noted here and written when another character follows, which drops
            // trailing ones; the test on out drops leading ones. "  a \t b " becomes "a b".
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank)
            out += ' ';
        pendingBlank = false;
        out += c;
    }
    return out;
}

// The query as sent, with its pairs in canonical order.
std::string CanonicalQuery(std::string_view query)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t start = 0;
    // The last pair sets start to one past the size, which ends the loop; an empty query yields no
    // pairs.
    while (start <= query.size() && !query.empty()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos)
            end = query.size();
        std::string_view pair = query.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        // Splits at the first '=', so "a=b=c" has the value "b=c", and a bare "a" becomes "a=".
        // Nothing is encoded here: the query must arrive encoded, or a second pass would turn
        // "%20" into "%2520".
        if (!pair.empty())
            pairs.emplace_back(std::string(pair.substr(0, eq)), eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1)));
        start = end + 1;
    }
    return SortedPairs(std::move(pairs));
}

// Both strings are built in one pass over the same sorted map, so the list names the headers in
// the order of the lines.
struct CanonicalHeaders {
    std::string lines;  // "name:value\n" each
    std::string signedList;
};

CanonicalHeaders Canonical(const HttpHeaders& headers)
{
    // The map sorts by lower-case name and merges repeats: "A: 1" and "a: 2" become "a:1,2".
    std::map<std::string, std::string> folded;
    for (const auto& [name, value] : headers) {
        auto& slot = folded[Lower(name)];
        slot += (slot.empty() ? "" : ",") + Folded(value);
    }
    CanonicalHeaders out;
    for (const auto& [name, value] : folded) {
        out.lines += name + ":" + value + "\n";
        out.signedList += (out.signedList.empty() ? "" : ";") + name;
    }
    return out;
}

} // namespace

std::string CanonicalRequest(const Request& request)
{
    // The header lines end with their own line break, so the one added after them makes the blank
    // line the format requires. The path goes in as given and must already be encoded.
    const CanonicalHeaders headers = Canonical(request.headers);
    return request.method + "\n" + (request.path.empty() ? "/" : request.path) + "\n" + CanonicalQuery(request.query) + "\n"
        + headers.lines + "\n" + headers.signedList + "\n" + request.payloadHash;
}

namespace {

// Date, scope and signing key of one signing, and the signature of a canonical request.
Signature Sign(const std::string& canonical, std::string_view service, std::string_view region, const AwsCredentials& credentials,
               std::chrono::system_clock::time_point when)
{
    Signature out;
    out.amzDate = AmzDate(when);
    // The date in the scope and in the key is cut from the same timestamp that is signed, so they
    // can't disagree around midnight.
    const std::string date = out.amzDate.substr(0, 8);
    out.scope = date + "/" + std::string(region) + "/" + std::string(service) + "/aws4_request";
    // Each step uses the last result as its key, which ties the final key to one day, region and
    // service. It is kept in signingKey because ChunkSigner signs with it too.
    std::string key = HmacSha256("AWS4" + credentials.secretKey, date);
    key = HmacSha256(key, region);
    key = HmacSha256(key, service);
    out.signingKey = HmacSha256(key, "aws4_request");
    const std::string toSign = "AWS4-HMAC-SHA256\n" + out.amzDate + "\n" + out.scope + "\n" + Sha256Hex(canonical);
    out.signature = Hex(HmacSha256(out.signingKey, toSign));
    return out;
}

} // namespace

Signature SignHeaders(Request& request, std::string_view service, std::string_view region, const AwsCredentials& credentials,
                      std::chrono::system_clock::time_point when)
{
    // Both headers must be in the request before it is signed, so that the signature covers them.
    // The request is changed for the caller to send, while the authorization value is only
    // returned. Signing the same request twice would add the headers again and join their values
    // with commas.
    request.headers.emplace_back("X-Amz-Date", AmzDate(when));
    request.headers.emplace_back("Host", request.host);
    Signature out = Sign(CanonicalRequest(request), service, region, credentials, when);
    out.authorization = "AWS4-HMAC-SHA256 Credential=" + credentials.accessKeyId + "/" + out.scope
        + ", SignedHeaders=" + Canonical(request.headers).signedList + ", Signature=" + out.signature;
    return out;
}

std::string PresignQuery(std::string_view method, std::string_view host, std::string_view path, std::string_view parameters,
                         std::string_view service, std::string_view region, const AwsCredentials& credentials,
                         std::chrono::system_clock::time_point when)
{
    const std::string amzDate = AmzDate(when);
    // Encoded here because CanonicalQuery takes the query as it stands.
    const std::string credential =
        Encode(credentials.accessKeyId + "/" + amzDate.substr(0, 8) + "/" + std::string(region) + "/" + std::string(service) + "/aws4_request");
    const std::string signerParameters = "X-Amz-Algorithm=AWS4-HMAC-SHA256&X-Amz-Credential=" + credential + "&X-Amz-Date=" + amzDate;
    // The caller's parameters are signed along with the signer's but not returned, so the caller
    // must put them into the URL unchanged and already encoded.
    const std::string query = std::string(parameters) + (parameters.empty() ? "" : "&") + signerParameters + "&X-Amz-SignedHeaders=host";
    const Request request { std::string(method), std::string(host), path.empty() ? "/" : std::string(path), query,
                            { { "host", std::string(host) } }, std::string(UnsignedPayload) };
    const Signature signature = Sign(CanonicalRequest(request), service, region, credentials, when);
    // The signature is added last and is not part of the text it signs.
    return signerParameters + "&X-Amz-SignedHeaders=host&X-Amz-Signature=" + signature.signature;
}

// Starts the chain with the signature of the request's headers, which ties the chunks to that
// request.
ChunkSigner::ChunkSigner(const Signature& seed)
    : m_signingKey(seed.signingKey), m_amzDate(seed.amzDate), m_scope(seed.scope), m_previous(seed.signature)
{
}

std::string ChunkSigner::Chunk(std::string_view data)
{
    // Includes the previous signature, so chunks must be signed once each and in the order sent; a
    // repeated or swapped call changes every later signature.
    const std::string toSign = "AWS4-HMAC-SHA256-PAYLOAD\n" + m_amzDate + "\n" + m_scope + "\n" + m_previous + "\n"
        + std::string(EmptyPayloadHash) + "\n" + Sha256Hex(data);
    m_previous = Hex(HmacSha256(m_signingKey, toSign));
    char size[20];
    // The size counts the data alone, in hex: 65536 bytes are written as "10000".
    std::snprintf(size, sizeof size, "%zx", data.size());
    return std::string(size) + ";chunk-signature=" + m_previous + "\r\n" + std::string(data) + "\r\n";
}

std::string ChunkedBody(std::string_view payload, const Signature& seed, std::size_t chunkSize)
{
    ChunkSigner signer(seed);
    std::string body;
    body.reserve(ChunkedLength(payload.size(), chunkSize));
    for (std::size_t start = 0; start < payload.size(); start += chunkSize)
        body += signer.Chunk(payload.substr(start, chunkSize));
    // An empty chunk ends the body, so an empty payload still yields one signed chunk.
    return body + signer.Chunk({});
}

// Gives the exact length of ChunkedBody's result without signing anything, so it must follow any
// change to the format in Chunk. A payload of 10 with chunks of 4 makes two full chunks of 90
// bytes, one of 88 for the remaining 2 and the closing one of 86, 354 in all. chunkSize must not
// be zero, as it is the divisor.
std::size_t ChunkedLength(std::size_t payloadLength, std::size_t chunkSize)
{
    // Each chunk: its size in hex, ";chunk-signature=", 64 hex digits, two line ends, the data.
    auto chunk = [](std::size_t size) {
        char hex[20];
        return static_cast<std::size_t>(std::snprintf(hex, sizeof hex, "%zx", size)) + 17 + 64 + 4 + size;
    };
    std::size_t length = (payloadLength / chunkSize) * chunk(chunkSize);
    if (payloadLength % chunkSize)
        length += chunk(payloadLength % chunkSize);
    return length + chunk(0);
}

} // namespace tessivo::SigV4
