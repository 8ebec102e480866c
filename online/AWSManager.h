#pragma once

#include "core/Event.h"
#include "core/Locator.h"
#include "online/AttributeField.h"
#include "online/FileStoreClient.h"
#include "online/QueryConditions.h"
#include "online/TableRequests.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

// The cloud gateway as the rest of the game sees it: the player's cloud
// identity, the four table operations, the file-store downloads and the
// privacy requests built on them. The first gateway made provides itself to
// the locator; a later one does not replace it. Outcomes arrive on the main
// thread, or never when the gateway is off, offline or without an identity:
// callers repeat at their next trigger.
class AWSManager {
public:
    enum class RequestStatus { Success = 1, Exception = 2, Processing = 3 };

    // The row key is asked for only when the request really leaves: a change made
    // before the player has a cloud identity must still go out under that identity.
    using KeySource = std::function<std::vector<AttributeField>(const AWSManager&)>;
    using Completion = std::function<void(bool)>;
    // (page or none, completed): completed is true on the last page, and on an error with no page.
    using PageCallback = std::function<void(std::optional<std::vector<TableItem>>, bool)>;
    using StatusCallback = std::function<void(RequestStatus)>;

    // How a conditional write ended: a condition that did not hold is told
    // apart from every other failure (refused, lost, offline answer).
    enum class WriteOutcome { Done, ConditionFailed, Failed };
    struct WriteResult {
        WriteOutcome outcome = WriteOutcome::Failed;
        TableItem attributes = TableItem::object(); // with returnNew: what the update wrote, as the row now holds it
        std::string error;
    };
    using WriteCompletion = std::function<void(const WriteResult&)>;
    struct WriteOptions {
        WriteCondition condition;
        bool returnNew = false;
    };
    // (1 arrived, 0 store error or no body, -1 offline, nothing sent; the result)
    using DownloadCallback = std::function<void(int, const GetObjectResult*)>;

    AWSManager();
    virtual ~AWSManager();
    AWSManager(const AWSManager&) = delete;
    AWSManager& operator=(const AWSManager&) = delete;

    // The player's cloud identity ("UserUniqueId"); empty until one has been fetched.
    virtual std::string UniqueId() const = 0;
    virtual void SetUniqueId(const std::string& id) = 0;
    virtual bool IsInternetAvailable() const = 0;
    // Switched on: table requests may go (before that they are dropped unanswered).
    virtual bool isAWSAvailable() const { return true; }
    // Forgets the identity and fetches a new one, raising OnAWSUniqueIdFatched.
    virtual void NewIdentity() {}

    virtual void QueryDataFromAWS(const std::string& table, std::vector<QueryConditions> conditions, std::optional<std::string> projection,
                                  std::optional<std::string> index, bool scanIndexForward, int limit, std::optional<TableItem> lastKeyEvaluated,
                                  std::optional<std::string> purpose, PageCallback callback) = 0;
    virtual void ScanDataFromAWS(const std::string& table, std::optional<std::vector<QueryConditions>> conditions,
                                 std::optional<TableItem> lastKeyEvaluated, PageCallback callback) = 0;
    // Sets (SET) or adds (ADD) each value attribute on one row of a table,
    // creating the row when there is none, if the condition holds.
    virtual void UpdateRow(const std::string& table, KeySource keys, std::vector<AttributeField> values, UpdateExpressionType kind,
                           WriteOptions options, WriteCompletion done) = 0;
    // Writes the whole row (its key included), if the condition holds; without
    // one it replaces any row with that key.
    virtual void InsertRow(const std::string& table, std::vector<AttributeField> row, WriteCondition condition, WriteCompletion done) = 0;

    // The unconditional forms, told only whether the write was done.
    void UpdateDataInAWS(const std::string& table, KeySource keys, std::vector<AttributeField> values, UpdateExpressionType kind,
                         Completion callback);
    void InsertDataInAWS(const std::string& table, std::vector<AttributeField> row, Completion callback);

    // The object folder/file of a bucket. The offer and share-banner downloads
    // use the first file-store client, the cross-promotion ones the second.
    // With saveTo (a path in the data folder) the bytes are also written there
    // whole, or the file is left as it was.
    virtual void DownLoadDataFromS3(const std::string& bucket, const std::string& folder, const std::string& file,
                                    DownloadCallback callback, std::string saveTo = {}) = 0;
    virtual void DownSpotAdLoadDataFromS3(const std::string& bucket, const std::string& folder, const std::string& file,
                                          DownloadCallback callback, std::string saveTo = {}) = 0;

    // The privacy requests of the consent screens.
    struct PersonalizedAds {
        bool modified = false;
        bool status = true;
        std::string timeStamp;
    };
    void UpdatePersonalizeData(const PersonalizedAds& choice);
    void UpdateDeleteReqData_Userprofile(bool deleteStatus, const std::string& deleteReqTimeStamp,
                                         const std::string& deleteReqCurrentTimeStamp, StatusCallback callback);
    void UpdateDeleteReqData_DeleteTable(bool deleteStatus, const std::string& deleteReqTimeStamp, StatusCallback callback);
    virtual void DeleteRecordFrom_DeleteReqTable(StatusCallback callback) = 0;

    // The last two groups of the identity's uuid, or empty for a short or odd identity.
    std::string GetShortUniqueId() const;

    static KeySource FixedKeys(std::vector<AttributeField> keys);
    static KeySource PlayerKey(const std::string& keyName);

    static AWSManager* Instance() { return Locator::Find<AWSManager>(); }

protected:
    // Raised by the gateway only.
    static inline Event<bool> s_uniqueIdFetched;
    static inline Event<std::optional<std::string>> s_queryAllDataFetched;

public:
    // Raised, always with true, whenever the identity is known or has just been obtained.
    static inline Sink<bool> OnAWSUniqueIdFatched { s_uniqueIdFetched };
    // Raised after the last page of a query with that query's purpose (none when it had none).
    static inline Sink<std::optional<std::string>> OnQueryAllDatafetch { s_queryAllDataFetched };

    static constexpr const char* TABLE_UserProfile = "Tessivo_UserProfile";
    static constexpr const char* TABLE_DeleteRequests = "Personalizedata_DeleteReq_Info";
    static constexpr const char* GameName = "Tessivo";
};

} // namespace tessivo
