#include "CloudPeers.h"
#include "LoopbackServer.h"
#include "online/CloudEndpoint.h"
#include "online/SigV4.h"
#include "online/TableClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace tessivo {
namespace {

using nlohmann::json;
using namespace std::chrono;

const AwsCredentials kKeys { "AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", "FQoGZXIvYXdzEXAMPLETOKEN//+=" };
const system_clock::time_point kWhen = sys_days { 2024y / 3 / 5 } + 6h + 7min + 8s;

struct Vector {
    const char* name;
    std::string service, method, scheme, host, path, query;
    HttpHeaders headers;
    std::string body;
};

std::vector<Vector> Vectors()
{
    const CloudEndpoint local { "http", "127.0.0.1", 9000, true };
    return {
        { "a table request on a non-default port", "dynamodb", "POST", "http", "127.0.0.1:4566", "/", "",
          { { "Content-Type", "application/x-amz-json-1.0" }, { "X-Amz-Target", "DynamoDB_20120810.Query" },
            { "X-Amz-Security-Token", kKeys.sessionToken } },
          R"({"TableName":"Tessivo_UserProfile","Limit":100})" },
        { "runs of white space in a header value", "cognito-identity", "POST", "https", "cognito-identity.us-west-2.amazonaws.com", "/",
          "", { { "X-Amz-Target", "AWSCognitoIdentityService.GetId" }, { "X-Tessivo-Note", "  two  blanks\tand \t a tab   " } },
          R"({"IdentityPoolId":"us-west-2:1"})" },
        { "an empty payload", "s3", "GET", "https", "lvdynamicsale.s3.us-west-2.amazonaws.com", "/Csv3/Sale.csv", "",
          { { "X-Amz-Content-SHA256", std::string(SigV4::EmptyPayloadHash) } }, "" },
        { "a key with characters to encode", "s3", "GET", "http", local.HostHeader(),
          local.ObjectPath("spotaddata", "Spot Ad/Icon+1 (\xC3\xA4)\xE2\x82\xAC~_.png"),
          "", { { "X-Amz-Content-SHA256", std::string(SigV4::EmptyPayloadHash) } }, "" },
        { "a query string", "s3", "GET", "https", "spotadlive.s3.us-west-2.amazonaws.com", "/",
          SigV4::QueryString({ { "prefix", "SpotAdCsv/\xC3\xA4 b" }, { "list-type", "2" }, { "max-keys", "5" } }),
          { { "X-Amz-Content-SHA256", std::string(SigV4::EmptyPayloadHash) } }, "" },
    };
}

// botocore's answers for the vectors, one JSON object a line.
std::vector<json> Oracle(const std::string& python, const std::vector<json>& requests)
{
    const std::string input = testing::TempDir() + "sigv4_vectors.jsonl";
    std::ofstream(input) << [&] {
        std::string lines;
        for (const auto& r : requests)
            lines += r.dump() + "\n";
        return lines;
    }();
    const std::string script = std::string(TESSIVO_DATA_SOURCE_DIR) + "/../tests/online/peers/sigv4_oracle.py";
    std::FILE* pipe = ::popen((python + " " + script + " < " + input).c_str(), "r");
    std::vector<json> answers;
    char line[16384];
    while (pipe && std::fgets(line, sizeof line, pipe))
        answers.push_back(json::parse(line));
    if (pipe)
        ::pclose(pipe);
    return answers;
}

TEST(SigV4Test, HeaderFormEqualsTheIndependentSigner)
{
    auto peers = test::CloudPeers::FromEnvironment();
    TESSIVO_SKIP_WITHOUT_PEERS(peers);
    std::vector<json> requests;
    std::vector<SigV4::Request> signedRequests;
    std::vector<std::string> ours;
    for (const Vector& v : Vectors()) {
        SigV4::Request request { v.method, v.host, v.path, v.query, v.headers, SigV4::Sha256Hex(v.body) };
        const auto signature = SigV4::SignHeaders(request, v.service, "us-west-2", kKeys, kWhen);
        EXPECT_EQ(signature.amzDate, "20240305T060708Z");
        requests.push_back({ { "method", v.method }, { "url", v.scheme + "://" + v.host + v.path + (v.query.empty() ? "" : "?" + v.query) },
                             { "headers", request.headers }, { "body", v.body }, { "service", v.service }, { "region", "us-west-2" },
                             { "accessKey", kKeys.accessKeyId }, { "secretKey", kKeys.secretKey }, { "amzDate", signature.amzDate } });
        ours.push_back(signature.authorization);
        signedRequests.push_back(std::move(request));
    }
    const auto answers = Oracle(peers->python, requests);
    ASSERT_EQ(answers.size(), requests.size()) << "the oracle did not answer every vector";
    for (std::size_t i = 0; i < answers.size(); ++i)
        EXPECT_EQ(ours[i], answers[i]["authorization"].get<std::string>())
            << Vectors()[i].name << "\nours:\n" << SigV4::CanonicalRequest(signedRequests[i]) << "\nbotocore:\n"
            << answers[i]["canonical"].get<std::string>();
}

TEST(SigV4Test, TheSameSecondSignsAlikeAndTheNextSecondDoesNot)
{
    auto sign = [](system_clock::time_point when) {
        SigV4::Request request { "POST", "dynamodb.us-west-2.amazonaws.com", "/", "", {}, SigV4::Sha256Hex("{}") };
        return SigV4::SignHeaders(request, "dynamodb", "us-west-2", kKeys, when).authorization;
    };
    EXPECT_EQ(sign(kWhen), sign(kWhen + milliseconds(999)));
    EXPECT_NE(sign(kWhen), sign(kWhen + seconds(1)));
}

using SigningProxyTest = test::CloudFixture;

TEST_F(SigningProxyTest, OneWrongSecretByteIsRefusedAndNothingGoesOutWithoutKeys)
{
    TESSIVO_SKIP_WITHOUT_PEERS(peers);
    auto listTables = [&](AwsCredentials keys) {
        SignedRequest request;
        request.service = "dynamodb";
        request.region = "us-west-2";
        request.headers = { { "Content-Type", "application/x-amz-json-1.0" }, { "X-Amz-Target", "DynamoDB_20120810.ListTables" } };
        request.body = "{}";
        return Admin(std::move(request), std::make_shared<test::StaticCredentials>(transport, keys));
    };
    AwsCredentials keys { peers->accessKey, peers->secretKey, "" };
    EXPECT_EQ(listTables(keys).status, 200);
    keys.secretKey[7] ^= 1;
    const HttpResponse refused = listTables(keys);
    EXPECT_EQ(refused.status, 403);
    EXPECT_NE(refused.body.find("InvalidSignatureException"), std::string::npos) << refused.body;

    // Without keys the table client fails at once and the server never hears of it.
    test::LoopbackServer silent;
    config.Set("cloud_endpoint", silent.Url());
    TableClient client(std::make_shared<test::StaticCredentials>(transport, AwsCredentials {}), "us-west-2");
    std::optional<TableResult> result;
    client.Call("ListTables", json::object(), [&](TableResult r) { result = std::move(r); });
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("no cloud credentials"), std::string::npos);
    EXPECT_EQ(silent.Connections(), 0);
}

} // namespace
} // namespace tessivo
