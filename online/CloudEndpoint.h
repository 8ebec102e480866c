#pragma once

#include <optional>
#include <string>

namespace tessivo {

// Where a request for one service in one region goes.
struct CloudEndpoint {
    std::string scheme = "https";
    std::string host;
    int port = 0;         // 0: the scheme's default
    bool local = false;   // set by the deployment for local servers: plain http allowed, buckets in the path
    std::string connectTo; // "host:port" the connection goes to when it is not the host itself

    // The Host header: the host, and ":port" when the port is not the scheme's default.
    std::string HostHeader() const;
    std::string Origin() const; // scheme://host[:port]

    // A file-store object's path on the wire (already encoded; keys keep "/").
    std::string ObjectPath(const std::string& bucket, const std::string& key) const;

    static std::optional<CloudEndpoint> Parse(const std::string& url);

    // Service ("dynamodb", "cognito-identity", "s3") and region to host. With the
    // deployment setting cloud_endpoint every service goes to that one URL.
    static CloudEndpoint Resolve(const std::string& service, const std::string& region, const std::string& bucket = {});

    // The service's own host, kept in the request and its signature; with
    // cloud_endpoint set only the connection goes there, over plain http.
    static CloudEndpoint KeepingHost(const std::string& host);

    static constexpr const char* ConfigKey = "cloud_endpoint"; // env TESSIVO_CLOUD_ENDPOINT
};

} // namespace tessivo
