/*
 * Stands in for the gateway by writing each request into a public list that a test can inspect.
 * Reads, inserts and downloads stop there with their callbacks stored, while updates go on through
 * Send, which records them and answers at once. With holdUpdates set, updates wait in m_held until
 * SendHeld passes them to Send in the order they came.
 */
#include "online/RecordingAWSManager.h"

namespace tessivo {

void RecordingAWSManager::QueryDataFromAWS(const std::string& table, std::vector<QueryConditions> conditions,
                                           std::optional<std::string>, std::optional<std::string> index, bool, int limit,
                                           std::optional<TableItem>, std::optional<std::string> purpose, PageCallback callback)
{
    // The projection, sort direction and start key are not recorded.
    queries.push_back({ table, std::move(conditions), std::move(index), limit, std::move(purpose), std::move(callback) });
}

void RecordingAWSManager::ScanDataFromAWS(const std::string& table, std::optional<std::vector<QueryConditions>> conditions,
                                          std::optional<TableItem>, PageCallback callback)
{
    // A scan without conditions is stored with an empty list, and its index, limit and purpose
    // take the values of "not given".
    scans.push_back({ table, conditions.value_or(std::vector<QueryConditions> {}), std::nullopt, -1, std::nullopt, std::move(callback) });
}

void RecordingAWSManager::UpdateRow(const std::string& table, KeySource keys, std::vector<AttributeField> values,
                                    UpdateExpressionType kind, WriteOptions options, WriteCompletion callback)
{
    // The key source is kept as a function and called in Send, so a held update gets its keys as
    // they are when it leaves, such as after uniqueId has changed.
    Held held { table, std::move(keys), std::move(values), kind, std::move(options), std::move(callback) };
    if (holdUpdates)
        m_held.push_back(std::move(held));
    else
        Send(std::move(held));
}

void RecordingAWSManager::InsertRow(const std::string& table, std::vector<AttributeField> row, WriteCondition condition,
                                    WriteCompletion callback)
{
    inserts.push_back({ table, std::move(row), std::move(condition), std::move(callback) });
}

void RecordingAWSManager::DownLoadDataFromS3(const std::string& bucket, const std::string& folder, const std::string& file,
                                             DownloadCallback callback, std::string saveTo)
{
    // Offline, the callback runs inside the call with -1 and no data, and nothing is recorded.
    if (!online)
        return callback(-1, nullptr);
    downloads.push_back({ bucket, folder, file, std::move(saveTo), false, std::move(callback) });
}

void RecordingAWSManager::DownSpotAdLoadDataFromS3(const std::string& bucket, const std::string& folder, const std::string& file,
                                                   DownloadCallback callback, std::string saveTo)
{
    if (!online)
        return callback(-1, nullptr);
    // Shares the list with ordinary downloads; the true flag tells them apart.
    downloads.push_back({ bucket, folder, file, std::move(saveTo), true, std::move(callback) });
}

void RecordingAWSManager::DeleteRecordFrom_DeleteReqTable(StatusCallback callback)
{
    ++deleteRequests;
    if (callback)
        callback(succeed ? RequestStatus::Success : RequestStatus::Exception);
}

void RecordingAWSManager::SendHeld()
{
    // Taken out first, because onSend or a callback may call UpdateRow again; with holdUpdates
    // still set, that update waits for the next SendHeld.
    auto held = std::move(m_held);
    m_held.clear();
    for (auto& h : held)
        Send(std::move(h));
}

void RecordingAWSManager::Send(Held held)
{
    Update update { held.table, held.keys ? held.keys(*this) : std::vector<AttributeField> {}, std::move(held.values), held.kind,
                    std::move(held.options) };
    // A copy is stored and the local one kept, since onSend may cause further updates and the
    // growing vector would move its elements.
    updates.push_back(update);
    if (onSend)
        onSend(updates.back());
    // An answer function overrides succeed. It runs after the update is recorded and onSend has
    // seen it, and before the caller hears the result.
    const WriteResult result = answer ? answer(update) : WriteResult { succeed ? WriteOutcome::Done : WriteOutcome::Failed, TableItem::object(), {} };
    if (held.callback)
        held.callback(result);
}

} // namespace tessivo
