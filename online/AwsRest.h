#pragma once

#include "online/HttpTransport.h"
#include "online/QueryConditions.h"
#include "online/SignedRequest.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessivo {

// The second client of the cloud services, for the desktop-store build: it
// takes temporary credentials from the maker's token server and signs every
// request itself. Credentials live in memory only and never reach a log; they
// are renewed when the service refuses them or before the expiry the token
// server names. Callbacks come on the main thread, once per operation.
class AwsRest {
public:
    enum class Database { NotDefined = 0, Test = 1, Live = 2 };
    enum class AWSUpdateType { set = 0, add = 1 };

    // One attribute of a request: its name, its value as text, the table
    // service's type tag ("S", "N" or "BOOL") and, for a condition, the comparison.
    struct Item {
        std::string Key;
        std::string Val;
        std::string Type;
        conditionExpression Condition = conditionExpression::Equals;
    };
    // A row as the service returned it: each attribute's name and value text
    // ("True" or "False" for a boolean), in the row's order.
    using Row = std::vector<std::pair<std::string, std::string>>;

    using Done = std::function<void(bool)>;
    using RowsDone = std::function<void(bool, std::vector<Row>)>;
    using TextDone = std::function<void(bool, std::string)>;
    using BytesDone = std::function<void(bool, std::optional<std::string> bytes, std::string text)>;
    using ResponseDone = std::function<void(bool, const HttpResponse&)>;

    explicit AwsRest(HttpTransport* transport = nullptr);
    ~AwsRest();
    AwsRest(const AwsRest&) = delete;
    AwsRest& operator=(const AwsRest&) = delete;

    // Provided to the locator by whoever makes it (the app, for the whole run).
    static AwsRest* Instance();

    // The environments; the deployment settings rest_identity_pool_test and
    // rest_identity_pool_live replace the pool ids.
    std::string IdentityPoolIdTest = "eu-west-1:7c4e2a90-3f1d-4b68-9e05-a2d6c81f4b37";
    std::string regionForCognitoTest = "eu-west-1", regionForDBTest = "eu-west-1", regionForS3Test = "eu-west-1";
    std::string IdentityPoolIdLive = "us-west-2:e5a9d013-6b2c-4f7e-8a41-0c93b7e2f6d8";
    std::string regionForCognitoLive = "us-west-2", regionForDBLive = "us-west-2", regionForS3Live = "us-west-2";
    bool isLiveEnvironment = true;
    long requestTimeoutMs = 300000;

    Database DB() const { return m_db; }
    const std::string& IdentityPoolId() const { return m_identityPoolId; }
    const std::string& regionForS3() const { return m_regionForS3; }

    // Chooses the environment and fetches credentials when none are held.
    void SetUpEnvironment(std::function<void()> done);
    void FatchToken(std::function<void()> done);
    // The token server's time text, or "-1".
    void GetServerTime(std::function<void(std::string)> done);
    static std::string Md5Sum(const std::string& text);

    void InsertReq(const std::string& table, std::vector<Item> items, Done callback, const std::string& callingMethod = {});
    void QuaryReq(const std::string& table, std::vector<Item> conditions, const std::string& projection, const std::string& index,
                  RowsDone callback);
    void UpdateReq(const std::string& table, std::vector<Item> keys, std::vector<Item> attributes, AWSUpdateType type, Done callback,
                   const std::string& callingMethod = {});
    void ScanReq(const std::string& table, std::vector<Item> conditions, RowsDone callback);
    void GetCognito(std::function<void(bool, std::string)> callback);

    void GetS3Object(const std::string& bucket, const std::string& key, bool returnText, const std::optional<std::string>& regionOverride,
                     BytesDone callback);
    void ListS3Object(const std::string& bucket, const std::string& prefix, TextDone callback);
    void ListS3Object_Main(const std::string& bucket, const std::string& prefix, TextDone callback);
    void PutS3Object(const std::string& bucket, const std::string& key, const std::string& content, ResponseDone callback);
    void PutS3ObjectChunked(const std::string& bucket, const std::string& key, const std::string& content, ResponseDone callback);
    // A two-day bearer URL of one object; it is handed to no one and never logged.
    void PresignedUrl(const std::string& bucket, const std::string& key);
    std::string PresignedUrlForQuaryParameters(const std::string& bucket, const std::string& prefix);

    // The request bodies, as sent (members in the service's documented order).
    static std::string InsertBody(const std::string& table, const std::vector<Item>& items);
    static std::string QueryBody(const std::string& table, const std::vector<Item>& conditions, const std::string& projection,
                                 const std::string& index);
    static std::string ScanBody(const std::string& table, const std::vector<Item>& conditions);
    static std::string UpdateBody(const std::string& table, const std::vector<Item>& keys, const std::vector<Item>& attributes,
                                  AWSUpdateType type);
    static std::vector<Row> Rows(const std::string& body);
    static std::string GetConditionExpression(conditionExpression condition);
    // The object of the chunked upload: content and a line feed until at least 1024 bytes, 66 times.
    static std::string Make65KPayload(const std::string& content);
    // "bucket.s3-region.amazonaws.com"; no region part for an empty region or us-east-1.
    static std::string BucketHost(const std::string& bucket, const std::string& region);
    // The caller's region when it says more than two letters, trimmed; else the environment's.
    std::string DownloadRegion(const std::optional<std::string>& regionOverride) const;

    bool HoldsCredentials() const { return m_credentials.has_value(); }

    static constexpr const char* TokenServerKey = "token_server";   // env TESSIVO_TOKEN_SERVER: the host
    static constexpr const char* TokenPhraseKey = "token_phrase";   // env TESSIVO_TOKEN_PHRASE
    static constexpr const char* GameId = "Qeld";

private:
    class Keys;
    struct TableCall;
    void GetCredentials(std::function<void(std::optional<AwsCredentials>)> done);
    void ChooseEnvironment();
    void EnsureEnvironment();
    SignedRequest ServiceRequest(const std::string& service, const std::string& region, const std::string& host = {}) const;
    std::string BaseAddress() const;
    HttpRequest TokenServerRequest(const std::string& page) const;
    bool TakeToken(const HttpResponse& response);
    void SendTable(const std::string& target, std::string body, std::function<void(bool, const HttpResponse&)> done);
    void PageRows(std::shared_ptr<TableCall> call);
    void ListAttempt(const std::string& bucket, const std::string& prefix, TextDone callback, bool mayRenew);
    void SendStore(const std::string& method, const std::string& bucket, const std::string& key, const std::string& region,
                   std::string body, bool chunked, std::function<void(const HttpResponse&)> done);

    HttpTransport& m_transport;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::shared_ptr<Keys> m_keys; // what the signed requests ask; outlives this client safely
    Database m_db = Database::NotDefined;
    std::string m_identityPoolId, m_regionForCognito, m_regionForDB, m_regionForS3;
    std::optional<AwsCredentials> m_credentials;
    std::chrono::system_clock::time_point m_renewAt = std::chrono::system_clock::time_point::max();
};

} // namespace tessivo
