#pragma once

// The local cloud peers the online tests talk to, and the fixture around them.
// scripts/test starts moto_server and the verifying proxy and passes their
// addresses in the environment; run by hand without them, the tests that need
// them are skipped with a message saying so.

#include "core/AppServices.h"
#include "core/Config.h"
#include "core/Locator.h"
#include "core/MainThreadQueue.h"
#include "core/Settings.h"
#include "online/DesktopAWSManager.h"
#include "online/HttpTransport.h"
#include "online/SignedRequest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace tessivo::test {

struct CloudPeers {
    std::string endpoint; // the verifying proxy
    std::string accessKey;
    std::string secretKey;
    std::string python;

    static std::optional<CloudPeers> FromEnvironment()
    {
        auto get = [](const char* name) { const char* v = std::getenv(name); return std::string(v ? v : ""); };
        CloudPeers peers { get("TESSIVO_TEST_CLOUD_ENDPOINT"), get("TESSIVO_TEST_ACCESS_KEY"), get("TESSIVO_TEST_SECRET_KEY"),
                           get("TESSIVO_TEST_PYTHON") };
        if (peers.endpoint.empty() || peers.accessKey.empty() || peers.python.empty())
            return std::nullopt;
        return peers;
    }
};

#define TESSIVO_SKIP_WITHOUT_PEERS(peers)                                                                                   \
    if (!(peers))                                                                                                           \
    GTEST_SKIP() << "needs the local cloud peers (moto_server and the verifying proxy): run scripts/test, which starts them"

// Long-term keys, for the tests' own set-up requests.
class StaticCredentials : public CredentialsProvider {
public:
    StaticCredentials(HttpTransport& transport, AwsCredentials keys) : m_transport(transport), m_keys(std::move(keys)) {}
    HttpTransport& Transport() const override { return m_transport; }
    void GetCredentialsAsync(CredentialsCallback done) override
    {
        m_transport.Post([done = std::move(done), keys = m_keys] { done(keys.Empty() ? std::nullopt : std::optional(keys), "no keys"); });
    }
    void ExpireCredentials() override {}

private:
    HttpTransport& m_transport;
    AwsCredentials m_keys;
};

inline std::string UniqueName(const std::string& prefix)
{
    static std::mt19937_64 random { std::random_device {}() };
    static const char* digits = "0123456789abcdef";
    std::string name = prefix;
    for (int i = 0; i < 12; ++i)
        name += digits[random() % 16];
    return name;
}

// Delayed calls on a virtual clock that the fixture's frames advance.
class VirtualTimers {
public:
    void After(double seconds, std::function<void()> call) { m_calls.push_back({ m_now + seconds, std::move(call) }); }
    void Advance(double seconds)
    {
        m_now += seconds;
        std::vector<std::function<void()>> due;
        for (auto it = m_calls.begin(); it != m_calls.end();) {
            if (it->first <= m_now + 1e-9) {
                due.push_back(std::move(it->second));
                it = m_calls.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& call : due)
            call();
    }
    double Now() const { return m_now; }
    auto Hook()
    {
        return [this](double seconds, std::function<void()> call) { After(seconds, std::move(call)); };
    }

private:
    double m_now = 0;
    std::vector<std::pair<double, std::function<void()>>> m_calls;
};

// Frames of a virtual clock (its delayed calls, then the main-thread queue)
// with a transport whose completions wake the pump: the test waits for real
// answers, never for a fixed time. The local servers of a loaded machine can
// take seconds to answer: a test that wants a time-out sets a short one itself.
class CloudFixture : public ::testing::Test {
protected:
    explicit CloudFixture(long timeoutMs = 20000)
        : transport([this](std::function<void()> job) {
              MainThreadQueue::Fallback().Post(std::move(job));
              { std::lock_guard lock(m_mutex); ++m_posted; }
              m_wake.notify_all();
          }, timeoutMs)
    {
    }

    void SetUp() override
    {
        peers = CloudPeers::FromEnvironment();
        m_provided.Provide<Settings>(settings).Provide<Config>(config);
        if (peers)
            config.Set("cloud_endpoint", peers->endpoint);
    }

    void TearDown() override
    {
        // Answers still on their way are let through before the fixture goes.
        PumpUntil([this] { return transport.Pending() == 0; }, 10);
        MainThreadQueue::Fallback().Drain();
        m_provided.Undo();
    }

    static constexpr double kFrame = 1.0 / 60;

    // One frame of the given length; the slowest one's wall time is kept.
    void Step(double length = kFrame)
    {
        const auto start = std::chrono::steady_clock::now();
        timers.Advance(length);
        if (frame)
            frame(length); // a scene's frame, which drains the queue itself
        else
            MainThreadQueue::Fallback().Drain();
        slowestStep = std::max(slowestStep, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

    // Steps frames until done() holds, waiting between frames for answers.
    // While a request is out the frames take no time, so an answer always
    // arrives at the same virtual moment however slowly a loaded machine's
    // servers give it: what a test sees of timers never hangs on load.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 30)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            Step(transport.Pending() > 0 ? 0.0 : kFrame);
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::unique_lock lock(m_mutex);
            const int seen = m_posted;
            m_wake.wait_for(lock, std::chrono::milliseconds(2), [&] { return m_posted != seen; });
        }
    }

    // Frames of virtual time, answering whatever arrives meanwhile.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Step();
    }

    // A gateway on the fixture's transport and virtual clock.
    DesktopAWSManager* NewGateway()
    {
        m_gateways.push_back(std::make_unique<DesktopAWSManager>(&transport));
        m_gateways.back()->delayedCall = timers.Hook();
        return m_gateways.back().get();
    }
    void DropGateway(DesktopAWSManager* gateway)
    {
        std::erase_if(m_gateways, [&](const auto& g) { return g.get() == gateway; });
    }

    std::shared_ptr<StaticCredentials> AdminKeys()
    {
        return std::make_shared<StaticCredentials>(transport, AwsCredentials { peers->accessKey, peers->secretKey, "" });
    }

    // A signed call with the tests' own keys, waited for.
    HttpResponse Admin(SignedRequest request, std::shared_ptr<CredentialsProvider> keys = nullptr)
    {
        if (request.endpoint.host.empty())
            request.endpoint = CloudEndpoint::Resolve(request.service, request.region);
        std::optional<HttpResponse> answer;
        SignedRequest::Send(keys ? keys : AdminKeys(), std::move(request), [&](HttpResponse r) { answer = std::move(r); });
        EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }));
        return answer.value_or(HttpResponse {});
    }

    nlohmann::json AdminJson(const std::string& service, const std::string& target, const nlohmann::json& body,
                             const std::string& contentType = "application/x-amz-json-1.0")
    {
        SignedRequest request;
        request.service = service;
        request.region = "us-west-2";
        request.headers = { { "Content-Type", contentType }, { "X-Amz-Target", target } };
        if (!account.empty())
            request.headers.push_back({ "x-moto-account-id", account });
        request.body = body.dump();
        HttpResponse response = Admin(std::move(request));
        EXPECT_EQ(response.status, 200) << target << ": " << response.error << response.body;
        return nlohmann::json::parse(response.body, nullptr, false);
    }

    std::string CreateTable(const std::string& hashKey, const std::string& hashType = "S", const std::string& rangeKey = {})
    {
        const std::string table = UniqueName("Tessivo_Test_");
        nlohmann::json keys = nlohmann::json::array({ { { "AttributeName", hashKey }, { "KeyType", "HASH" } } });
        nlohmann::json attributes = nlohmann::json::array({ { { "AttributeName", hashKey }, { "AttributeType", hashType } } });
        if (!rangeKey.empty()) {
            keys.push_back({ { "AttributeName", rangeKey }, { "KeyType", "RANGE" } });
            attributes.push_back({ { "AttributeName", rangeKey }, { "AttributeType", "N" } });
        }
        AdminJson("dynamodb", "DynamoDB_20120810.CreateTable",
                  { { "TableName", table }, { "KeySchema", keys }, { "AttributeDefinitions", attributes }, { "BillingMode", "PAY_PER_REQUEST" } });
        return table;
    }

    nlohmann::json GetItem(const std::string& table, const nlohmann::json& key)
    {
        return AdminJson("dynamodb", "DynamoDB_20120810.GetItem", { { "TableName", table }, { "Key", key }, { "ConsistentRead", true } })
            .value("Item", nlohmann::json());
    }

    std::string CreateIdentityPool()
    {
        auto answer = AdminJson("cognito-identity", "AWSCognitoIdentityService.CreateIdentityPool",
                                { { "IdentityPoolName", UniqueName("tessivo_") }, { "AllowUnauthenticatedIdentities", true } },
                                "application/x-amz-json-1.1");
        return answer.value("IdentityPoolId", "");
    }

    int IdentityCount(const std::string& pool)
    {
        auto answer = AdminJson("cognito-identity", "AWSCognitoIdentityService.ListIdentities",
                                { { "IdentityPoolId", pool }, { "MaxResults", 60 } }, "application/x-amz-json-1.1");
        return answer.contains("Identities") ? static_cast<int>(answer["Identities"].size()) : -1;
    }

    HttpResponse StorePut(const std::string& bucket, const std::string& key, const std::string& bytes)
    {
        SignedRequest request;
        request.service = "s3";
        request.region = "us-west-2";
        request.endpoint = CloudEndpoint::Resolve("s3", "us-west-2", bucket);
        request.method = "PUT";
        request.path = key.empty() ? "/" + bucket : request.endpoint.ObjectPath(bucket, key);
        request.contentHashHeader = true;
        request.body = bytes;
        if (key.empty()) // a bucket outside the first region names its region
            request.body = "<CreateBucketConfiguration><LocationConstraint>us-west-2</LocationConstraint></CreateBucketConfiguration>";
        return Admin(std::move(request));
    }

    // What the proxy's control paths answer to a GET.
    nlohmann::json ProxyGet(const std::string& path)
    {
        HttpRequest request;
        request.url = peers->endpoint + path;
        request.allowPlainHttp = true;
        std::optional<HttpResponse> answer;
        transport.Send(std::move(request), [&](HttpResponse r) { answer = std::move(r); });
        EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }));
        return nlohmann::json::parse(answer ? answer->body : "", nullptr, false);
    }

    // A namespace of the local servers for this test: the game's own tables,
    // empty, and an identity pool (and an identity of it) that no other test
    // sees. Admin requests go there too from now on.
    struct Namespace {
        std::string account, pool, identity;
    };
    Namespace NewNamespace()
    {
        HttpRequest request;
        request.method = "POST";
        request.url = peers->endpoint + "/__proxy/namespace";
        request.allowPlainHttp = true;
        request.body = nlohmann::json { { "identity", true } }.dump();
        std::optional<HttpResponse> answer;
        transport.Send(std::move(request), [&](HttpResponse r) { answer = std::move(r); });
        EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }));
        const auto doc = nlohmann::json::parse(answer ? answer->body : "", nullptr, false);
        EXPECT_TRUE(doc.is_object() && doc.contains("account")) << (answer ? answer->body : "");
        if (!doc.is_object() || !doc.contains("account"))
            return {};
        account = doc["account"];
        return { account, doc["pool"], doc["identity"] };
    }
    // The table requests of this test's namespace, in arrival order: {target, table, request}.
    nlohmann::json Requests(const std::string& target = {})
    {
        nlohmann::json out = nlohmann::json::array();
        for (auto& entry : ProxyGet("/__proxy/requests?account=" + account))
            if (target.empty() || entry["target"] == target)
                out.push_back(entry);
        return out;
    }
    // The next table request of this namespace that matches gets the fault: "fail", "drop", "delay" or "emptyPage".
    void Fault(const std::string& kind, const std::string& target, const std::string& match = {}, double seconds = 0)
    {
        ProxyControl("/__proxy/fault", { { "account", account }, { "kind", kind }, { "target", target }, { "match", match },
                                         { "seconds", seconds } });
    }

    // Unsigned POST to the proxy's control paths.
    void ProxyControl(const std::string& path, const nlohmann::json& body)
    {
        HttpRequest request;
        request.method = "POST";
        request.url = peers->endpoint + path;
        request.allowPlainHttp = true;
        request.body = body.dump();
        std::optional<HttpResponse> answer;
        transport.Send(std::move(request), [&](HttpResponse r) { answer = std::move(r); });
        ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
        ASSERT_EQ(answer->status, 200) << path << answer->error;
    }

    Locator::Scope m_provided;
    std::optional<CloudPeers> peers;
    std::string account; // the namespace admin requests go to; empty: the server's default one
    std::function<void(double)> frame; // one frame of the given length
    VirtualTimers timers;
    double slowestStep = 0;
    Settings settings;
    Config config;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_posted = 0;
    HttpTransport transport;
    std::vector<std::unique_ptr<DesktopAWSManager>> m_gateways;
};

} // namespace tessivo::test
