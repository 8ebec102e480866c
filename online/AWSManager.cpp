/*
 * Reduces the simple update and insert calls to the virtual UpdateRow and InsertRow, and builds
 * the privacy requests on top of them. Row keys travel as functions, so the player's id is read
 * when the concrete gateway calls them, not when the request is made. Results come back through
 * small adapters that turn a write outcome into a bool, and that bool into a status.
 */
#include "online/AWSManager.h"

#include "core/Log.h"

namespace tessivo {

namespace {

// The returned function is never null, even for an empty callback; the test is made when the
// answer comes. False becomes Exception, and Processing is not produced here.
AWSManager::Completion ToStatus(AWSManager::StatusCallback callback)
{
    return [callback = std::move(callback)](bool ok) {
        if (callback)
            callback(ok ? AWSManager::RequestStatus::Success : AWSManager::RequestStatus::Exception);
    };
}

std::string BoolText(bool value) { return value ? "True" : "False"; }
} // namespace

AWSManager::AWSManager() { Locator::ProvideFirst<AWSManager>(this); }

AWSManager::~AWSManager() { Locator::Withdraw(this); }

AWSManager::KeySource AWSManager::FixedKeys(std::vector<AttributeField> keys)
{
    return [keys = std::move(keys)](const AWSManager&) { return keys; };
}

AWSManager::KeySource AWSManager::PlayerKey(const std::string& keyName)
{
    // The name is captured by value because the function may run long after the caller's string is
    // gone.
    return [keyName](const AWSManager& gateway) { return std::vector<AttributeField> { { keyName, gateway.UniqueId(), DataType::String } }; };
}

namespace {
AWSManager::WriteCompletion Done(AWSManager::Completion callback)
{
    // An empty callback stays empty instead of being wrapped, since calling an empty std::function
    // throws. For a real one, ConditionFailed and Failed both arrive as false.
    if (!callback)
        return nullptr;
    return [callback = std::move(callback)](const AWSManager::WriteResult& result) {
        callback(result.outcome == AWSManager::WriteOutcome::Done);
    };
}
} // namespace

void AWSManager::UpdateDataInAWS(const std::string& table, KeySource keys, std::vector<AttributeField> values,
                                 UpdateExpressionType kind, Completion callback)
{
    UpdateRow(table, std::move(keys), std::move(values), kind, {}, Done(std::move(callback)));
}

void AWSManager::InsertDataInAWS(const std::string& table, std::vector<AttributeField> row, Completion callback)
{
    InsertRow(table, std::move(row), {}, Done(std::move(callback)));
}

std::string AWSManager::GetShortUniqueId() const
{
    const std::string id = UniqueId();
    const auto colon = id.find(':');
    // Only the part after the colon is split, so dashes in front of it do not count:
    // "eu-west-1:aa-bb-cc-dd" gives the groups aa, bb, cc, dd and the result "cc-dd". With a
    // single group, that group alone is returned.
    if (id.size() <= 14 || colon == std::string::npos)
        return {};
    std::vector<std::string> groups;
    std::size_t start = colon + 1;
    for (;;) {
        const auto dash = id.find('-', start);
        // For the last group dash is npos, and substr cuts the huge count down to the end of the
        // string.
        groups.push_back(id.substr(start, dash - start));
        if (dash == std::string::npos)
            break;
        start = dash + 1;
    }
    return groups.size() < 2 ? groups.back() : groups[groups.size() - 2] + "-" + groups.back();
}

void AWSManager::UpdatePersonalizeData(const PersonalizedAds& choice)
{
    if (!IsInternetAvailable())
        return;
    UpdateDataInAWS(TABLE_UserProfile, PlayerKey("UniqueId"),
                    { { "ads_personalized_modified", BoolText(choice.modified), DataType::Boolean },
                      { "ads_personalized_status", BoolText(choice.status), DataType::Boolean },
                      { "ads_personalized_timeStamp", choice.timeStamp, DataType::String } },
                    UpdateExpressionType::SET, [](bool ok) {
                        if (ok)
                            Log::Error("Status Updates Successfully");
                    });
}

void AWSManager::UpdateDeleteReqData_Userprofile(bool deleteStatus, const std::string& deleteReqTimeStamp,
                                                 const std::string& deleteReqCurrentTimeStamp, StatusCallback callback)
{
    // Offline, the callback is dropped without being called, so a caller must not wait for it.
    if (!IsInternetAvailable())
        return;
    UpdateDataInAWS(TABLE_UserProfile, PlayerKey("UniqueId"),
                    { { "delete_request_status", BoolText(deleteStatus), DataType::Boolean },
                      { "delete_request_timestamp", deleteReqTimeStamp, DataType::String },
                      { "delete_request_current_timestamp", deleteReqCurrentTimeStamp, DataType::String } },
                    UpdateExpressionType::SET, ToStatus(std::move(callback)));
}

// The key attribute is spelled Unique_Id in this table but UniqueId in the profile table. The
// player's id is the whole key given, so a repeated request updates the same row.
void AWSManager::UpdateDeleteReqData_DeleteTable(bool, const std::string& deleteReqTimeStamp, StatusCallback callback)
{
    if (!IsInternetAvailable())
        return;
    // The status itself is not stored: a row in this table is the request.
    UpdateDataInAWS(TABLE_DeleteRequests, PlayerKey("Unique_Id"),
                    { { "GameName", GameName, DataType::String }, { "Delete_Time", deleteReqTimeStamp, DataType::String } },
                    UpdateExpressionType::SET, ToStatus(std::move(callback)));
}

} // namespace tessivo
