#pragma once

#include "online/AWSManager.h"
#include "online/GameUser.h"

#include <memory>

namespace tessivo {

class FileStoreClient;
class HttpTransport;
class IdentityPoolCredentials;
class TableClient;

// The cloud gateway: an identity pool that gives the player a stable cloud
// identity and temporary credentials, the table service and the file store,
// all over the real protocols. One serves the whole run; a later one is not
// the Instance.
//
// Table requests wait for the switch-on (callInitOfAwsData) and for the
// identity; downloads need neither. The credentials object and the clients
// are built on first need, on whichever thread asks first, and ahead of need
// by two pooled tasks; each is built once and used only whole.
class DesktopAWSManager : public AWSManager {
public:
    struct Environment {
        std::string identityPoolId;
        std::string region;
    };

    explicit DesktopAWSManager(HttpTransport* transport = nullptr);
    ~DesktopAWSManager() override;

    // The pools of the test and live environments; Local selects the test one.
    // The pool ids belong to the operator's cloud account: a release sets its own.
    // The deployment setting cloud_identity_pool replaces the pool of the one in use.
    std::string IdentityPoolIdTest = "eu-west-1:00000000-0000-0000-0000-000000000000";
    std::string RegionEndpointTest = "eu-west-1";
    std::string IdentityPoolIdLive = "us-west-2:00000000-0000-0000-0000-000000000000";
    std::string RegionEndpointLive = "us-west-2";
    static constexpr const char* IdentityPoolConfigKey = "cloud_identity_pool"; // env TESSIVO_CLOUD_IDENTITY_POOL

    // What the gateway asks of the rest of the game. By default the device is
    // online (a failed request says otherwise) and the user type is Live.
    std::function<bool()> isInternetAvailable;
    std::function<GameUser()> gameUserType;
    // Waits 0.2 s, then answers the user type.
    std::function<void(std::function<void(GameUser)>)> checkForLocalUser;
    // A call after so many seconds of game time, on the main thread: the app
    // hands over its frame loop's. Without one the call comes at the next
    // drain of the main-thread queue.
    std::function<void(double seconds, std::function<void()>)> delayedCall;

    bool isAWSAvailable() const override { return m_available; }
    Environment CurrentEnvironment() const;

    std::string UniqueId() const override;
    void SetUniqueId(const std::string& id) override;
    bool IsInternetAvailable() const override;

    // Switches the gateway on, once: table requests may go from now on.
    void callInitOfAwsData();
    // The identity chain: up to three attempts, the third 1 s after the second.
    void AWSCognitoFatchRecursion(int occurance);
    void FetchUserCognitoId(StatusCallback callback);
    // The credentials forget the identity they hold for the pool, so the next attempt makes a new one.
    void RemoveCognitoId();
    void NewIdentity() override;
    // The user type is known (again): drop the credentials and clients and build them ahead of need.
    void IpAddressManager_OnIpAddressFetched();

    std::shared_ptr<IdentityPoolCredentials> Credentials();
    std::shared_ptr<TableClient> Client();
    std::shared_ptr<FileStoreClient> S3Client();
    std::shared_ptr<FileStoreClient> S3ClientSpoAd();

    void QueryDataFromAWS(const std::string& table, std::vector<QueryConditions> conditions, std::optional<std::string> projection,
                          std::optional<std::string> index, bool scanIndexForward, int limit, std::optional<TableItem> lastKeyEvaluated,
                          std::optional<std::string> purpose, PageCallback callback) override;
    void ScanDataFromAWS(const std::string& table, std::optional<std::vector<QueryConditions>> conditions,
                         std::optional<TableItem> lastKeyEvaluated, PageCallback callback) override;
    void UpdateRow(const std::string& table, KeySource keys, std::vector<AttributeField> values, UpdateExpressionType kind,
                   WriteOptions options, WriteCompletion done) override;
    void InsertRow(const std::string& table, std::vector<AttributeField> row, WriteCondition condition, WriteCompletion done) override;
    void DownLoadDataFromS3(const std::string& bucket, const std::string& folder, const std::string& file, DownloadCallback callback,
                            std::string saveTo = {}) override;
    void DownSpotAdLoadDataFromS3(const std::string& bucket, const std::string& folder, const std::string& file,
                                  DownloadCallback callback, std::string saveTo = {}) override;
    void DeleteRecordFrom_DeleteReqTable(StatusCallback callback) override;

private:
    static inline Event<bool> s_initDone;

public:
    // Raised once, with true, at the switch-on.
    static inline Sink<bool> OnAWSInitDone { s_initDone };

private:
    struct Objects;
    enum class IdentityFailureLog { Log, Silent };

    // The gate of every table request; send runs once it passes, and runs the
    // gate again when it must wait for the user type or the identity.
    void Gated(std::function<void()> send, IdentityFailureLog onIdentityFailure);
    void QueryPage(std::string table, std::vector<QueryConditions> conditions, std::optional<std::string> projection,
                   std::optional<std::string> index, bool forward, int limit, std::optional<TableItem> startKey,
                   std::optional<std::string> purpose, PageCallback callback);
    void ScanPage(std::string table, std::optional<std::vector<QueryConditions>> conditions, std::optional<TableItem> startKey,
                  PageCallback callback);
    void Download(std::shared_ptr<FileStoreClient> client, const std::string& bucket, const std::string& folder, const std::string& file,
                  DownloadCallback callback, std::string saveTo);
    void IdentityAttempt(int occurance);
    void After(double seconds, std::function<void()> call);
    // One line for a failed identity fetch, saying why; the same reason is not said twice in a row.
    void LogIdentityFailure();

    HttpTransport& m_transport;
    std::shared_ptr<Objects> m_objects;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_available = false;
    std::string m_identityError;
    std::string m_loggedIdentityFailure; // the reason said last, until an identity is had
};

} // namespace tessivo
