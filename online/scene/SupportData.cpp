// The support messages of the cloud manager.
#include "online/scene/DataBaseManager.h"
#include "online/SupportRecord.h"

#include "core/AppServices.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "core/WallClock.h"
#include "online/AWSManager.h"
#include "profile/UserProfile.h"
#include "services/FacebookManager.h"

#include <ctime>
#include <utility>

namespace tessivo {

// Formats the moment as UTC text without fractions of a second, whatever time zone the device is
// in; the Unix epoch gives "1970-01-01 00:00:00". SupportRecord stores it as RegisterDate.
std::string SupportRegisterDate(std::chrono::system_clock::time_point now)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc {};
    gmtime_r(&seconds, &utc);
    // The format yields 19 characters for a four-digit year, so 32 bytes hold it with its
    // terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// Builds the row from its arguments alone, clock included, so equal inputs give an equal row.
// Numbers go in as decimal text.
std::vector<AttributeField> SupportRecord(const SupportAccount& account, const std::string& email, const std::string& message,
                                          const std::string& queryType, std::chrono::system_clock::time_point now)
{
    std::vector<AttributeField> record {
        { "GameName", AWSManager::GameName },
        { "RegisterDate", SupportRegisterDate(now) },
        { "Unique_Id", account.uniqueId },
        { "AppVersion", account.appVersion },
        { "Coins", std::to_string(account.coins) },
        { "Comment", message },
        { "Email", email },
        { "FacebookId", account.facebookId },
        { "FreeCoins", std::to_string(account.freeCoins) },
        // One purchase does not make a paying player here; two do.
        { "IsPaying", account.purchases > 1 ? "1" : "0" },
        { "Model", account.model },
        { "OS", account.os },
        { "Platform", account.platform },
        { "PurchasedCoins", std::to_string(account.purchasedCoins) },
        { "QueryType", queryType },
        { "SpentCoins", std::to_string(account.spentCoins) },
    };
    // Only Platform is dropped when empty, leaving 15 fields instead of 16; any other empty value,
    // such as an email left blank, still goes in as a field.
    if (account.platform.empty())
        std::erase_if(record, [](const AttributeField& field) { return field.fieldKey == "Platform"; });
    return record;
}

namespace {

// Gathers the account as it stands at the moment of the call. Without a profile the platform and
// the coin counts keep SupportAccount's initial values, and an empty platform then makes
// SupportRecord leave that field out.
SupportAccount AccountNow(const AWSManager& cloud)
{
    SupportAccount account;
    const AppServices& app = Locator::Get<AppServices>();
    account.uniqueId = cloud.UniqueId();
    account.appVersion = app.Version();
    account.model = app.DeviceModel();
    account.os = app.OperatingSystem();
    account.facebookId = Locator::Get<FacebookManager>().meId();
    account.purchases = Locator::Get<Settings>().Get(setting::TotalInApps);
    if (UserProfile* profile = UserProfile::Instance()) {
        account.platform = profile->PlatForm;
        const UserProfileData& data = *profile->_UserProfileData;
        account.coins = data._TotalCoins;
        account.freeCoins = data._FreeCoins;
        account.purchasedCoins = data._PurchasedCoins;
        account.spentCoins = data._SpentCoins;
    }
    return account;
}

} // namespace

void DataBaseManager::SendSupportDataToAWS(const std::string& email, const std::string& message, const std::string& queryType,
                                           SendDone done)
{
    // The form hears once: the first of the answer and the time-out.
    auto pending = std::make_shared<SendDone>(std::move(done));
    // Returns true only to the call that reached the form. The callback is taken out of the shared
    // slot before it runs, so a later or nested report finds it empty and does nothing.
    auto report = [pending](bool sent) {
        SendDone once = std::exchange(*pending, {});
        if (once)
            once(sent);
        return bool(once);
    };
    AWSManager* cloud = AWSManager::Instance();
    if (!cloud || !cloud->isAWSAvailable() || !cloud->IsInternetAvailable()) {
        // The gateway would drop it without a word; the player must not be told it went.
        Log::Info("support message not sent: the cloud is ", cloud && cloud->isAWSAvailable() ? "offline" : "not started");
        // Leaving here means the time-out routine is not started, so this queued failure is the
        // form's only report.
        Locator::Get<MainThreadQueue>().Post([report] { report(false); });
        return;
    }
    // The answer handler holds report, and through it the shared slot, but not the manager. An
    // answer after the time-out still logs a refusal, yet the form is not told again.
    cloud->InsertDataInAWS(TABLE_SupportData, SupportRecord(AccountNow(*cloud), email, message, queryType, Locator::Get<WallClock>().Now()),
                           [report](bool stored) {
                               if (!stored)
                                   Log::Warning("support message not stored: the support table refused it");
                               report(stored);
                           });
    // The counter gives each send a routine name of its own: SupportNoAnswer1, then
    // SupportNoAnswer2 if it started at 0. The lambda is a temporary that is gone before the wait
    // ends, so report and the seconds are passed as parameters, which the coroutine keeps, and not
    // as captures.
    StartRoutine("SupportNoAnswer" + std::to_string(++m_supportSends), [](auto report, double seconds) -> Routine {
        co_await Wait::Realtime(seconds);
        if (report(false))
            Log::Warning("support message: no answer in ", seconds, " s; the form says it was not sent");
    }(report, kSupportNoAnswerSeconds));
}

} // namespace tessivo
