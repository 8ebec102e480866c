#pragma once

#include "online/AWSManager.h"

#include <functional>
#include <vector>

namespace tessivo {

// Test gateway: records every request as it is sent. With holdUpdates set it
// keeps updates back, as the real gateway does while it fetches an identity,
// until SendHeld(). Queries, scans, inserts and downloads keep their callbacks
// for the test to answer.
class RecordingAWSManager : public AWSManager {
public:
    struct Update {
        std::string table;
        std::vector<AttributeField> keys;
        std::vector<AttributeField> values;
        UpdateExpressionType kind = UpdateExpressionType::SET;
        WriteOptions options;
    };
    struct Read {
        std::string table;
        std::vector<QueryConditions> conditions; // empty for a scan of the whole table
        std::optional<std::string> index;
        int limit = -1;
        std::optional<std::string> purpose;
        PageCallback callback;
    };
    struct Insert {
        std::string table;
        std::vector<AttributeField> row;
        WriteCondition condition;
        WriteCompletion callback;
    };
    struct Download {
        std::string bucket, folder, file, saveTo;
        bool spotAd = false;
        DownloadCallback callback;
    };

    std::string UniqueId() const override { return uniqueId; }
    void NewIdentity() override { ++newIdentities; }
    void SetUniqueId(const std::string& id) override { uniqueId = id; }
    bool IsInternetAvailable() const override { return online; }
    bool isAWSAvailable() const override { return switchedOn; }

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

    void SendHeld();

    std::string uniqueId = "player-1";
    bool online = true;
    bool switchedOn = true;
    bool holdUpdates = false;
    bool succeed = true;
    std::vector<Update> updates;
    std::vector<Read> queries;
    std::vector<Read> scans;
    std::vector<Insert> inserts;
    std::vector<Download> downloads;
    int deleteRequests = 0;
    int newIdentities = 0;
    std::function<void(const Update&)> onSend; // sees the world at the moment of sending
    // How a sent update ends; without one: Done when succeed, else Failed.
    std::function<WriteResult(const Update&)> answer;

private:
    struct Held {
        std::string table;
        KeySource keys;
        std::vector<AttributeField> values;
        UpdateExpressionType kind;
        WriteOptions options;
        WriteCompletion callback;
    };
    void Send(Held held);
    std::vector<Held> m_held;
};

} // namespace tessivo
