/*
 * Works out the address a cloud request goes to, and lets one deployment setting divert it.
 * Resolve gives up the service's own host for the configured URL, so the Host header and object
 * paths change with it; KeepingHost leaves the host as it is and diverts only the connection. Both
 * read the setting on each call, so no address is cached here. A setting that does not parse is
 * logged by Resolve and still keeps requests away from the real service.
 */
#include "online/CloudEndpoint.h"

#include "core/Config.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "online/HttpTransport.h"
#include "online/SigV4.h"

#include <charconv>

namespace tessivo {

namespace {

// A plain-http endpoint anywhere but on this machine is refused by the transport; said once.
void ReportPlainHttpElsewhere(const CloudEndpoint& local, const std::string& configured)
{
    // Only the last value complained of is kept, so a setting read again and again is logged once,
    // while a changed one is reported anew.
    static std::string reported;
    if (local.scheme != "http" || PlainHttpAllowed(local.Origin()) || reported == configured)
        return;
    reported = configured;
    Log::Error("the cloud endpoint (", Config::EnvironmentName(CloudEndpoint::ConfigKey), " or \"", CloudEndpoint::ConfigKey,
               "\") is plain http to another machine; plain http goes only to this one, so cloud requests will fail");
}

} // namespace

std::string CloudEndpoint::HostHeader() const
{
    const int defaultPort = scheme == "http" ? 80 : 443;
    return port == 0 || port == defaultPort ? host : host + ":" + std::to_string(port);
}

std::string CloudEndpoint::Origin() const { return scheme + "://" + HostHeader(); }

std::string CloudEndpoint::ObjectPath(const std::string& bucket, const std::string& key) const
{
    // Key "a/b" of bucket "pics" gives "/pics/a/b" on a local server and "/a/b" at the service,
    // where Resolve has already put the bucket in the host.
    const std::string encodedKey = SigV4::Encode(key, true);
    // A local server takes the bucket in the path; the service itself in the host.
    return local ? "/" + SigV4::Encode(bucket) + "/" + encodedKey : "/" + encodedKey;
}

std::optional<CloudEndpoint> CloudEndpoint::Parse(const std::string& url)
{
    CloudEndpoint endpoint;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos)
        return std::nullopt;
    endpoint.scheme = url.substr(0, schemeEnd);
    if (endpoint.scheme != "http" && endpoint.scheme != "https")
        return std::nullopt;
    std::string authority = url.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find('/'));
    if (const auto colon = authority.rfind(':'); colon != std::string::npos) {
        const std::string portText = authority.substr(colon + 1);
        auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), endpoint.port);
        // The end check refuses trailing text such as "80x", and an empty port fails to parse.
        // Zero is refused because it stands for the scheme's default.
        if (ec != std::errc() || end != portText.data() + portText.size() || endpoint.port <= 0 || endpoint.port > 65535)
            return std::nullopt;
        authority.resize(colon);
    }
    if (authority.empty())
        return std::nullopt;
    endpoint.host = authority;
    return endpoint;
}

CloudEndpoint CloudEndpoint::KeepingHost(const std::string& host)
{
    CloudEndpoint endpoint { "https", host, 0, false, {} };
    if (const std::string configured = Locator::Get<Config>().Get(ConfigKey); !configured.empty()) {
        const auto local = Parse(configured);
        if (local)
            ReportPlainHttpElsewhere(CloudEndpoint { "http", local->host, local->port, true, {} }, configured);
        endpoint.scheme = "http";
        endpoint.local = true;
        endpoint.connectTo = local ? local->host + ":" + std::to_string(local->port ? local->port : 80) : "0.0.0.0:1";
    }
    return endpoint;
}

CloudEndpoint CloudEndpoint::Resolve(const std::string& service, const std::string& region, const std::string& bucket)
{
    if (const std::string configured = Locator::Get<Config>().Get(ConfigKey); !configured.empty()) {
        if (auto endpoint = Parse(configured)) {
            endpoint->local = true;
            ReportPlainHttpElsewhere(*endpoint, configured);
            return *endpoint;
        }
        static std::string reported;
        if (reported != configured) {
            reported = configured;
            Log::Error("the cloud endpoint (", Config::EnvironmentName(ConfigKey), " or \"", ConfigKey,
                       "\") is not an http or https URL; cloud requests will fail");
        }
        // An empty host is returned rather than the service's own, so a mistyped setting cannot
        // send requests to the real cloud.
        return CloudEndpoint { "https", "", 0, true, {} };
    }
    CloudEndpoint endpoint;
    if (service == "s3") {
        // The first region keeps the file store's global name.
        const std::string storeHost = region == "us-east-1" ? "s3.amazonaws.com" : "s3." + region + ".amazonaws.com";
        endpoint.host = bucket.empty() ? storeHost : bucket + "." + storeHost;
    } else {
        endpoint.host = service + "." + region + ".amazonaws.com";
    }
    return endpoint;
}

} // namespace tessivo
