/*
 * Keeps the player's record in step between memory, the save file and the cloud row. A typical
 * change alters the fields first, then UserProfileDataClassToXml stamps the play time and saves,
 * then UserProfileDataClassToAWS has AttributesFor read the current fields and passes the result
 * on. Both steps go through the record's store, so the store must be set before the first change
 * that should reach it. Because the attributes are read from the members at send time, a field has
 * to hold its new value before its update is requested. A few methods change memory only and leave
 * saving to their caller.
 */
#include "profile/UserProfileData.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Settings.h"
#include "economy/CustomiseData_Scriptable.h"
#include "profile/Amounts.h"
#include "profile/EnUsFormat.h"
#include "profile/NickName.h"
#include "profile/links/AchievementLink.h"
#include "tournament/links/TournamentLink.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

namespace tessivo {

namespace {

using Field = UserProfileData::fieldToUpdateInAWS;

std::string Joined(const std::vector<std::string>& ids) { return UserProfileData::JoinIds(ids); }

// Cloud attributes hold their value as text beside a type tag: a count of 12 goes out as "12"
// marked Number, a flag as "True" or "False" marked Boolean.
AttributeField Number(const char* name, int value) { return { name, EnUsFormat::Integer(value), DataType::Number }; }
AttributeField Text(const char* name, const std::string& value) { return { name, value, DataType::String }; }
AttributeField Boolean(const char* name, bool value) { return { name, value ? "True" : "False", DataType::Boolean }; }

template <typename Item>
void OwnDefaults(std::vector<std::string>& owned, const std::vector<Item>& items)
{
    // Starting items go only into an empty list; one that already holds ids is left exactly as it
    // is.
    if (!owned.empty())
        return;
    for (const auto& item : items)
        if (IsOwnedFromStart(item.productType))
            owned.push_back(EnUsFormat::Integer(item.Id));
}

} // namespace

// _UpdatedDateTime copies _LastPlayedTime instead of reading the clock again, so both start equal.
// This depends on _LastPlayedTime being declared earlier in the class, since members are
// initialised in declaration order.
UserProfileData::UserProfileData()
    : _LastPlayedTime(EnUsFormat::Now()), _Version(Locator::Get<AppServices>().Version()), _UpdatedDateTime(_LastPlayedTime)
{
}

// The flag's value has no effect. Its presence selects the new-profile path over the defaults-only
// constructor.
UserProfileData::UserProfileData(bool ObjectCreation) : UserProfileData(ObjectCreation, CustomiseData_Scriptable::Load()) {}

UserProfileData::UserProfileData(bool, const CustomiseData_Scriptable& catalogue, UserProfileStore* store) : UserProfileData()
{
    // Set before anything else because setUserName and the last line both save through Store();
    // set later, those saves would go to the fallback store.
    m_store = store;
    OwnDefaults(_EnableTheme, catalogue.ThemeDataList);
    OwnDefaults(_EnableBlock, catalogue.BlockDataList);
    OwnDefaults(_EnableAvatar, catalogue.AvatarDataList);
    // The delegated constructor has just left the name at its "NA" default, which marks a player
    // without a name.
    if (_UserName == "NA") {
        // Two sources are mixed into the seed, so a repeated value from one of them alone does not
        // repeat the guest number.
        Random random(static_cast<std::uint64_t>(std::random_device {}()) ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        setUserName("Guest" + EnUsFormat::Integer(random.RangeInclusive(100000, 1000000)));
    }
    UserProfileDataClassToXml(true);
}

std::string UserProfileData::FilePath() { return XmlToClass::Path(FileName, Locator::Get<AppServices>().PersistentDataPath()); }

const std::vector<XmlField<UserProfileData>>& UserProfileData::XmlFields()
{
    using R = UserProfileData;
    // Built once, on the first call, and shared by all records. The strings are the element names
    // in the save file and do not always match the members, as with "SpentCoin" for _SpentCoins,
    // so changing one changes the file format. The store pointer is not listed and is therefore no
    // part of the saved data.
    static const std::vector<XmlField<R>> fields = {
        { "Coins", &R::_TotalCoins },
        { "SpentCoin", &R::_SpentCoins },
        { "FreeCoin", &R::_FreeCoins },
        { "PurchasedCoin", &R::_PurchasedCoins },
        { "RotatePowerCount", &R::_RotatePowerCount },
        { "BombPowerCount", &R::_BombPowerCount },
        { "LastPlayedTime", &R::_LastPlayedTime },
        { "UserBestScore_Hexa", &R::_UserBestScore_Hexa },
        { "UserBestScore_Square", &R::_UserBestScore_Square },
        { "Themes", &R::_EnableTheme },
        { "Blocks", &R::_EnableBlock },
        { "Avatars", &R::_EnableAvatar },
        { "Version", &R::_Version },
        { "UpdatedDateTime", &R::_UpdatedDateTime },
        { "UserNickName", &R::_UserNickName },
        { "UserName", &R::_UserName },
        { "CompletedAchievementIds", &R::_CompletedAchievementIds },
        { "TotalAdSeen_10", &R::_TotalAdSeen_10 },
        { "PushNotificationId", &R::_PushNotificationId },
        { "ConsentReceived", &R::ConsentReceived },
        { "ConsentTimeStamp", &R::ConsentTimeStamp },
        { "PrivacyPolicyVersion", &R::PrivacyPolicyVersion },
        { "GDPR_user", &R::GDPR_user },
        { "ads_personalized_status", &R::ads_personalized_status },
        { "ads_personalized_modified", &R::ads_personalized_modified },
        { "ads_personalized_timeStamp", &R::ads_personalized_timeStamp },
        { "delete_request_timestamp", &R::delete_request_timestamp },
        { "delete_request_current_timestamp", &R::delete_request_current_timestamp },
        { "delete_request_status", &R::delete_request_status },
    };
    return fields;
}

bool UserProfileData::UserProfileDataClassToXml(bool updateTimeStamp)
{
    // Passing false saves the record with its previous play time, for writes that should not count
    // as play.
    if (updateTimeStamp)
        _LastPlayedTime = EnUsFormat::Now();
    return Store().Save(*this);
}

// Saved but not sent: fieldToUpdateInAWS has no entry for this name, unlike the nickname. An empty
// name leaves the old one in place and saves nothing.
void UserProfileData::setUserName(const std::string& name)
{
    if (name.empty())
        return;
    _UserName = name;
    UserProfileDataClassToXml(true);
}

void UserProfileData::setUserNickName(const std::string& name)
{
    // Others see the name on their leaderboards: only a clean one is kept or sent.
    const std::string cleaned = NickName::Clean(name);
    // A name with nothing left after cleaning keeps the previous nickname, with no save and no
    // send.
    if (cleaned.empty())
        return;
    _UserNickName = cleaned;
    UserProfileDataClassToXml(true);
    UserProfileDataClassToAWS(Field::UserNickName);
    // The tournament service receives the cleaned text, so it shows the same name as the save file
    // and the cloud row.
    if (auto* tournament = Locator::Find<TournamentLink>())
        tournament->UdateUsername(cleaned);
}

// The field must belong to the list passed in, because AttributesFor sends the whole member list
// and not just the new id: adding 5 to a theme list of 0 and 2 sends "0,2,5".
void UserProfileData::AddOwned(std::vector<std::string>& list, int id, fieldToUpdateInAWS field)
{
    const std::string text = EnUsFormat::Integer(id);
    // Ids are compared in their stored text form. A duplicate ends here, so it causes neither a
    // save nor a send.
    if (std::find(list.begin(), list.end(), text) != list.end())
        return;
    list.push_back(text);
    UserProfileDataClassToXml(true);
    UserProfileDataClassToAWS(field);
}

void UserProfileData::AddToEnabledThemes(int id) { AddOwned(_EnableTheme, id, Field::theme); }
void UserProfileData::AddToEnabledBlocks(int id) { AddOwned(_EnableBlock, id, Field::block); }
void UserProfileData::AddToEnabledAvatars(int id) { AddOwned(_EnableAvatar, id, Field::avatar); }

// The amount is signed for the balance, while the running total for its kind grows by the size of
// the amount. With a balance of 100 and nothing spent, -30 as spentCoins leaves a balance of 70
// and a spent total of 30.
void UserProfileData::setTotalCoinsInDatabase(int countsToUpdate, CoinType coinType, bool coinsFromAdmin)
{
    _TotalCoins = AddSaturated(_TotalCoins, countsToUpdate);
    int* total = nullptr;
    Field field {};
    // Checked first, so an admin grant counts as free coins whatever coinType says. It also gets
    // its own field, whose attributes set CoinsToAdd back to 0.
    if (coinsFromAdmin) {
        total = &_FreeCoins;
        field = Field::coinsToAdd;
    } else if (coinType == CoinType::purchasedCoins) {
        total = &_PurchasedCoins;
        field = Field::purchasedCoins;
    } else if (coinType == CoinType::spentCoins) {
        total = &_SpentCoins;
        field = Field::spentCoins;
    } else if (coinType == CoinType::freeCoins) {
        total = &_FreeCoins;
        field = Field::freeCoins;
    } else {
        // Any other coin type changes the balance alone. It must return here, since total is still
        // null and no field has been chosen to send.
        UserProfileDataClassToXml(true);
        return;
    }
    *total = AddSaturated(*total, Magnitude(countsToUpdate));
    // Saved before it is sent: the device keeps the change even if the app dies mid-request.
    UserProfileDataClassToXml(true);
    UserProfileDataClassToAWS(field);
}

bool UserProfileData::BuyOwned(std::vector<std::string>& owned, fieldToUpdateInAWS ownedField, int id, int price)
{
    const std::string text = EnUsFormat::Integer(id);
    // Owning the item already counts as success: the caller gets true, and no coins move and
    // nothing is written.
    if (std::find(owned.begin(), owned.end(), text) != owned.end())
        return true;
    // A negative price becomes 0; subtracting it as it stands would add coins to the balance.
    price = std::max(price, 0);
    // Tested before the first change, so a refusal leaves the record untouched. A balance of 100
    // cannot buy an item at 120, but can buy one at exactly 100.
    if (_TotalCoins < price)
        return false;
    // Cannot go below zero, as the price is now between 0 and the balance. A price of 40 takes 100
    // down to 60 and adds 40 to the spent total.
    _TotalCoins -= price;
    _SpentCoins = AddSaturated(_SpentCoins, price);
    owned.push_back(text);
    // One write: a crash leaves the item and its debit together, or neither.
    UserProfileDataClassToXml(true);
    // Two updates leave: the first carries the spent total with the new balance, the second the
    // owned list. The second is read from the member that ownedField names, so owned must be that
    // same member.
    UserProfileDataClassToAWS(Field::spentCoins);
    UserProfileDataClassToAWS(ownedField);
    return true;
}

bool UserProfileData::MendLoadedValues()
{
    using R = UserProfileData;
    // Only these counts are checked for negative values; the two best scores are not in the table.
    // A new count needs an entry here to be covered.
    static const std::pair<const char*, int R::*> counts[] = {
        { "Coins", &R::_TotalCoins }, { "SpentCoin", &R::_SpentCoins }, { "FreeCoin", &R::_FreeCoins },
        { "PurchasedCoin", &R::_PurchasedCoins }, { "RotatePowerCount", &R::_RotatePowerCount },
        { "BombPowerCount", &R::_BombPowerCount }, { "TotalAdSeen_10", &R::_TotalAdSeen_10 },
    };
    bool clamped = false;
    for (const auto& [name, member] : counts)
        if (this->*member < 0) {
            // Logged before the overwrite, so the message shows the value that was read.
            Log::Error("UserData.xml holds ", name, " = ", this->*member, "; read as 0");
            this->*member = 0;
            clamped = true;
        }
    // A hand-edited name may be of any length: it is held to the rule a new one follows.
    if (const std::string cleaned = NickName::Clean(_UserNickName); cleaned != _UserNickName) {
        Log::Error("UserData.xml holds a nickname of ", _UserNickName.size(), " bytes that breaks the nickname rule; ",
                   cleaned.empty() ? "read as NA" : "cut to \"" + cleaned + "\"");
        // "NA" is the default for a missing nickname, so a name that cleans to nothing reads as if
        // none had been set.
        _UserNickName = cleaned.empty() ? "NA" : cleaned;
        clamped = true;
    }
    // The repairs exist only in memory at this point. A true result tells the caller that the
    // record now differs from its file.
    return clamped;
}

// The score itself is not passed in: the caller must have stored it in the matching member first,
// or the old one is saved and sent. The flag only chooses which score goes to the cloud.
void UserProfileData::UpdateUserBestScore(bool isHexa)
{
    UserProfileDataClassToXml(true);
    UserProfileDataClassToAWS(isHexa ? Field::UserBestScore_Hexa : Field::UserBestScore_Square);
}

// The count replaces the old one; it is not added to it. A caller granting 2 more to a player with
// 10 passes 12.
void UserProfileData::SetRotatePowerCountInDatabase(int count)
{
    _RotatePowerCount = count;
    UserProfileDataClassToXml(true);
    UserProfileDataClassToAWS(Field::RotatePower);
}

void UserProfileData::SetBombPowerCountInDatabase(int count)
{
    _BombPowerCount = count;
    UserProfileDataClassToXml(true);
    UserProfileDataClassToAWS(Field::BombPower);
}

void UserProfileData::setCompletedAchievementID(const std::string& AchievementIDString, bool fromServer)
{
    if (fromServer) {
        // Server text replaces the local list instead of joining it, and is not sent back. This
        // branch does not save the record either, so that is left to the caller.
        _CompletedAchievementIds = AchievementIDString;
        // Empty text and "NA" both mean no achievements, so neither is handed to the achievement
        // store.
        if (!_CompletedAchievementIds.empty() && _CompletedAchievementIds != "NA")
            if (auto* store = Locator::Find<AchievementLink>())
                store->AchievementSaveInXml(_CompletedAchievementIds);
        return;
    }
    AppendCompletedAchievementID(AchievementIDString);
    UserProfileDataClassToXml(true);
    UserProfileDataClassToAWS(Field::AchivementData);
}

void UserProfileData::AppendCompletedAchievementID(const std::string& entry)
{
    // The first entry replaces the empty or "NA" marker, and later ones follow a semicolon: "NA"
    // becomes "3", then "3;7". Without the marker test the list would begin with "NA;".
    if (!_CompletedAchievementIds.empty() && _CompletedAchievementIds != "NA")
        _CompletedAchievementIds += ";" + entry;
    else
        _CompletedAchievementIds = entry;
}

void UserProfileData::UpdateFromCoinsToAddData(int coinsToAdd)
{
    if (coinsToAdd <= 0)
        return;
    // With the admin flag set the coin type is ignored. A grant of 50 on a balance of 100 and a
    // free total of 100 makes both 150, and the update sent also clears CoinsToAdd.
    setTotalCoinsInDatabase(coinsToAdd, CoinType::freeCoins, true);
    // Announced last, so a store that reacts sees the new balance already in the record.
    Store().CoinsAdded(*this);
}

void UserProfileData::CreditTakenGrant(int coinsToAdd)
{
    if (coinsToAdd <= 0)
        return;
    // The same two totals move as for an admin grant, but by hand: going through
    // setTotalCoinsInDatabase would also send an update.
    _TotalCoins = AddSaturated(_TotalCoins, coinsToAdd);
    _FreeCoins = AddSaturated(_FreeCoins, coinsToAdd);
    UserProfileDataClassToXml(true);
    Store().CoinsAdded(*this);
}

std::string UserProfileData::JoinIds(const std::vector<std::string>& ids)
{
    std::string out;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The separator goes before each id except the first, so a single id has no comma and an
        // empty list gives empty text.
        if (i > 0)
            out += ',';
        out += ids[i];
    }
    return out;
}

// Changes memory only; the caller saves. The update time moves just when the version differs, so
// it tells when this version was first noted and not when the app last started.
void UserProfileData::CheckForVersionUpdate()
{
    const std::string version = Locator::Get<AppServices>().Version();
    if (_Version != version) {
        _Version = version;
        _UpdatedDateTime = EnUsFormat::Now();
    }
}

// Each coin case sends the balance along with its own total, so one update keeps the two in
// agreement in the row. An empty result means there is nothing to send.
std::vector<AttributeField> UserProfileData::AttributesFor(fieldToUpdateInAWS ftuia)
{
    switch (ftuia) {
    case Field::purchasedCoins:
        return { Number("PurchasedCoins", _PurchasedCoins), Number("CoinBalance", _TotalCoins) };
    case Field::coinsToAdd:
        // Zeroing CoinsToAdd in the same update as the credited balance keeps the row from showing
        // the new balance with the grant still pending.
        return { Number("FreeCoins", _FreeCoins), Number("CoinBalance", _TotalCoins), Number("CoinsToAdd", 0) };
    case Field::freeCoins:
        return { Number("FreeCoins", _FreeCoins), Number("CoinBalance", _TotalCoins) };
    case Field::spentCoins:
        return { Number("SpentCoins", _SpentCoins), Number("CoinBalance", _TotalCoins) };
    case Field::theme:
        return { Text("Themes", Joined(_EnableTheme)) };
    case Field::block:
        return { Text("Blocks", Joined(_EnableBlock)) };
    case Field::avatar:
        return { Text("Avatars", Joined(_EnableAvatar)) };
    case Field::UserBestScore_Square:
        return { Number("UserBestScore_Square", _UserBestScore_Square) };
    case Field::UserBestScore_Hexa:
        return { Number("UserBestScore_Hexa", _UserBestScore_Hexa) };
    case Field::RotatePower:
        return { Number("RotatePowerCount", _RotatePowerCount) };
    case Field::BombPower:
        return { Number("BombPowerCount", _BombPowerCount) };
    case Field::UserNickName:
        return { Text("UserNickName", _UserNickName) };
    case Field::TotalInApps:
        // Read from the settings and not from the record, so UserProfile::UpdateTotalInApps has to
        // run before this field is sent.
        return { Number("TotalInApps", Locator::Get<Settings>().GetInt("TotalInApps")) };
    case Field::AchivementData:
        return { Text("CompletedAchievementIds", _CompletedAchievementIds) };
    case Field::ConsentReceived:
        return { Boolean("ConsentReceived", ConsentReceived) };
    case Field::ConsentTimeStamp:
        return { Text("ConsentTimeStamp", ConsentTimeStamp) };
    case Field::PrivacyPolicyVersion:
        return { Text("PrivacyPolicyVersion", PrivacyPolicyVersion) };
    case Field::GDPR_user:
        return { Boolean("GDPR_user", GDPR_user) };
    case Field::ads_personalized_status:
        return { Boolean("ads_personalized_status", ads_personalized_status) };
    case Field::ads_personalized_modified:
        return { Boolean("ads_personalized_modified", ads_personalized_modified) };
    case Field::ads_personalized_timeStamp:
        return { Text("ads_personalized_timeStamp", ads_personalized_timeStamp) };
    case Field::delete_request_timestamp:
        return { Text("delete_request_timestamp", delete_request_timestamp) };
    case Field::delete_request_current_timestamp:
        return { Text("delete_request_current_timestamp", delete_request_current_timestamp) };
    case Field::delete_request_status:
        return { Boolean("delete_request_status", delete_request_status) };
    case Field::TotalAdSeen_10:
        // This case works by its side effect: 9 ads leave the flag alone, 10 set it to 1. The
        // empty result stops any send, and the flag reaches the file with the next save.
        if (Locator::Get<Settings>().GetInt("TotalAdsSeen") > 9)
            _TotalAdSeen_10 = 1;
        return {};
    default:
        // Enum values without a case, such as font or SpeakPower, end here, and
        // UserProfileDataClassToAWS then returns without contacting the store.
        return {}; // fields the row does not carry
    }
}

// Does not save, so callers that need the change on the device must save first.
void UserProfileData::UserProfileDataClassToAWS(fieldToUpdateInAWS ftuia)
{
    auto values = AttributesFor(ftuia);
    // An update that sets nothing would only be refused by the table.
    if (values.empty())
        return;
    Store().Send(std::move(values));
}

} // namespace tessivo
