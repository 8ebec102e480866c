/*
 * Fetches stored objects with signed GET requests: GetObject caps the body by the key's extension,
 * hands the request to SignedRequest::Send, and its completion sorts the answer into the object's
 * bytes, the transport's reason or the code and message of the store's XML error.
 */
#include "online/FileStoreClient.h"

#include "online/IdentityPoolCredentials.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

namespace tessivo {

FileStoreClient::FileStoreClient(std::shared_ptr<CredentialsProvider> credentials, std::string region)
    : m_credentials(std::move(credentials)), m_region(std::move(region))
{
}

std::size_t FileStoreClient::BodyLimit(const std::string& key)
{
    const auto dot = key.rfind('.');
    // Only a dot in the last path segment counts: "ads.v2/banner" has a slash after its dot, so
    // kind stays empty and the 4 MiB cap applies, while "ads/Sale.ZIP" is lowered to "zip".
    std::string kind = dot == std::string::npos || key.find('/', dot) != std::string::npos ? std::string() : key.substr(dot + 1);
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (kind == "zip" || kind == "mp4")
        return 48u << 20; // a sale archive unpacks to at most 32 MiB
    if (kind == "csv" || kind == "xml" || kind == "json" || kind == "txt")
        return 1u << 20;
    return 4u << 20;
}

void FileStoreClient::GetObject(const std::string& bucket, const std::string& key, std::function<void(GetObjectResult)> done,
                                std::string saveTo) const
{
    SignedRequest request;
    request.service = "s3";
    request.region = m_region;
    request.endpoint = CloudEndpoint::Resolve("s3", m_region, bucket);
    request.method = "GET";
    request.path = request.endpoint.ObjectPath(bucket, key);
    request.contentHashHeader = true;
    request.saveTo = std::move(saveTo);
    request.maxBodyBytes = BodyLimit(key);
    SignedRequest::Send(m_credentials, std::move(request), [done = std::move(done)](HttpResponse response) {
        GetObjectResult result;
        result.httpStatus = response.status;
        result.saved = response.saved;
        if (response.Completed() && response.status == 200) {
            result.body = std::move(response.body);
        } else if (!response.error.empty()) {
            // A body cut short can still carry status 200, so this copied reason is what keeps
            // Ok() false.
            result.error = response.error;
        } else {
            pugi::xml_document xml;
            if (xml.load_string(response.body.c_str())) {
                result.errorCode = xml.child("Error").child_value("Code");
                result.error = xml.child("Error").child_value("Message");
            }
            // A body that is not XML, or has no message, still gives a reason: a bare 503 becomes
            // "status 503".
            if (result.error.empty())
                result.error = "status " + std::to_string(response.status);
        }
        if (done)
            done(std::move(result));
    });
}

} // namespace tessivo
