#include "CloudPeers.h"
#include "LoopbackServer.h"
#include "online/CloudEndpoint.h"
#include "online/SigV4.h"
#include "online/TableClient.h"
#include "BuildPaths.h"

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
    const CloudEndpoint local { "http", "127.0.0.1", 9000, true, {} };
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
    const std::string input = testing::TempDir() + test::UniqueName("sigv4_vectors_") + ".jsonl";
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
    std::remove(input.c_str());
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

TEST(SigV4Test, QueryFormEqualsTheIndependentSignerAndKeepsTheCallersParametersFirst)
{
    auto peers = test::CloudPeers::FromEnvironment();
    TESSIVO_SKIP_WITHOUT_PEERS(peers);
    const std::string host = "spotadlive.s3-us-west-2.amazonaws.com";
    const std::string parameters = "X-Amz-Expires=172800&list-type=2&prefix=" + SigV4::Encode("SpotAd Csv/\xC3\xA4") +
                                   "&X-Amz-Security-Token=" + SigV4::Encode(kKeys.sessionToken);
    const std::string authorisation = SigV4::PresignQuery("GET", host, "/", parameters, "s3", "us-west-2", kKeys, kWhen);
    ASSERT_EQ(authorisation.rfind("X-Amz-Algorithm=AWS4-HMAC-SHA256&X-Amz-Credential=AKIDEXAMPLE%2F20240305%2Fus-west-2%2Fs3%2Faws4_request"
                                  "&X-Amz-Date=20240305T060708Z&X-Amz-SignedHeaders=host&X-Amz-Signature=", 0), 0u) << authorisation;
    const std::string signature = authorisation.substr(authorisation.rfind('=') + 1);
    const std::string unsigned_ = authorisation.substr(0, authorisation.rfind("&X-Amz-Signature="));

    const auto answers = Oracle(peers->python, { { { "kind", "query" }, { "method", "GET" },
                                                   { "url", "https://" + host + "/?" + parameters + "&" + unsigned_ }, { "host", host },
                                                   { "region", "us-west-2" }, { "accessKey", kKeys.accessKeyId },
                                                   { "secretKey", kKeys.secretKey }, { "amzDate", "20240305T060708Z" }, { "expires", 172800 } } });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(signature, answers[0]["signature"].get<std::string>()) << answers[0]["canonical"].get<std::string>();
    // Upper-case letters sort first: the signer's parameters, then the caller's lower-case ones.
    const std::string canonical = answers[0]["canonical"];
    const std::string order[] = { "X-Amz-Algorithm=", "X-Amz-Credential=", "X-Amz-Date=", "X-Amz-Expires=", "X-Amz-Security-Token=",
                                  "X-Amz-SignedHeaders=", "list-type=", "prefix=" };
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(canonical.find(order[i - 1]), canonical.find(order[i])) << order[i];
}

// The standard's published chunked upload: 66,560 bytes of "a" in chunks of 64 KiB.
TEST(SigV4Test, StreamingFormSignsThePublishedChunkedUpload)
{
    const AwsCredentials example { "AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", "" };
    const std::string payload(66560, 'a');
    SigV4::Request request { "PUT", "s3.amazonaws.com", "/examplebucket/chunkObject.txt", "",
                             { { "x-amz-storage-class", "REDUCED_REDUNDANCY" },
                               { "X-Amz-Content-SHA256", std::string(SigV4::StreamingPayload) },
                               { "Content-Encoding", "aws-chunked" },
                               { "x-amz-decoded-content-length", std::to_string(payload.size()) },
                               { "Content-Length", std::to_string(SigV4::ChunkedLength(payload.size())) } },
                             std::string(SigV4::StreamingPayload) };
    EXPECT_EQ(SigV4::ChunkedLength(payload.size()), 66824u);
    const auto seed = SigV4::SignHeaders(request, "s3", "us-east-1", example, sys_days { 2013y / 5 / 24 });
    EXPECT_EQ(seed.signature, "4f232c4386841ef735655705268965c44a0e4690baa4adea153f7db9fa80a0a9");

    const std::string body = SigV4::ChunkedBody(payload, seed);
    EXPECT_EQ(body.size(), 66824u);
    const std::string expected = "10000;chunk-signature=ad80c730a21e5b8d04586a2213dd63b9a0e99e0e2307b0ade35a65485a288648\r\n"
        + std::string(65536, 'a') + "\r\n400;chunk-signature=0055627c9e194cb4542bae2aa5492e3c1575bbb81b612b7d234b86a503ef5497\r\n"
        + std::string(1024, 'a') + "\r\n0;chunk-signature=b6c6ea8a5354eaf15b3cb7646744f4275b71ea724fed81ceb9323e279d449df9\r\n\r\n";
    EXPECT_TRUE(body == expected);
    EXPECT_EQ(SigV4::ChunkedLength(0), 86u);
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
