/*
 * Translates between the phone's profile and the typed attributes of its cloud row. Build makes
 * one table whose entries say how an attribute is read from the phone, when it is written and how
 * a row's value is merged back. FullRecord walks that table to produce a record, MergeBothWays
 * reconciles best scores and owned ids, and CopyServerRow lets the row overwrite the attributes
 * marked ServerWins, settles the ads choice by its stamp and returns the coin grant. The parsing
 * helpers give nothing for a malformed value, and the phone then keeps its own.
 */
#include "online/scene/ProfileRow.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "online/AWSManager.h"
#include "services/FacebookManager.h"
#include "profile/EnUsFormat.h"
#include "profile/UserProfile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace tessivo {

// The data object is looked up on each call because ResetSyncData replaces it; a reference kept
// across such a reset would dangle. The profile must already hold a data object.
UserProfileData& ProfileRowContext::Record() const { return *profile._UserProfileData; }

namespace ProfileRow {

namespace {

using A = ProfileAttribute;
using W = ProfileAttribute::Written;
using M = ProfileAttribute::Merge;
using R = UserProfileData;
using Field = UserProfileData::fieldToUpdateInAWS;
using Consent = StoredGDPRController::GDPR_Data;

// Gives a pointer into the row, valid only while the row is. A missing attribute and one that is
// not an object, such as a bare string, both come back as null.
const TableItem* Cell(const TableItem& row, const char* name)
{
    auto it = row.find(name);
    return it != row.end() && it->is_object() ? &*it : nullptr;
}

// Numbers travel as text in the row, so {"N":"42"} and {"S":"42"} both give "42", while a raw
// {"N":42} gives none. An empty text is still a value.
std::optional<std::string> TextOf(const TableItem& value)
{
    for (const char* kind : { "S", "N" })
        if (value.contains(kind) && value[kind].is_string())
            return value[kind].get<std::string>();
    return std::nullopt;
}

std::optional<int> IntegerOf(const TableItem& value)
{
    auto text = TextOf(value);
    if (!text || text->empty())
        return std::nullopt;
    // The 32-bit type sets the accepted range: "2147483647" converts, while "2147483648" is
    // reported as out of range and gives none instead of wrapping.
    std::int32_t number = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    const auto [stop, error] = std::from_chars(begin, end, number);
    // The whole text must be used up. "42" and "-3" pass; "4.5" stops at the point and "12 " at
    // the space, so both are refused.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

std::optional<bool> BooleanOf(const TableItem& value)
{
    if (value.contains("BOOL") && value["BOOL"].is_boolean())
        return value["BOOL"].get<bool>();
    // Text is accepted besides a real boolean because BoolText writes "True" and "False"; ignoring
    // case lets those read back. Other texts, "1" among them, give none.
    if (auto text = TextOf(value)) {
        std::string lower = *text;
        // The unsigned char parameter matters: tolower is undefined for the negative values a
        // plain char can hold.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower == "true" || lower == "false")
            return lower == "true";
    }
    return std::nullopt;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

// Splits at commas. For "a,,b," the pieces are "a", "", "b" and "", and the result is a and b.
// Order and repeats are kept; Owned removes the repeats.
std::vector<std::string> Ids(const std::string& joined)
{
    std::vector<std::string> ids;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = joined.find(',', start);
        std::string piece = joined.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!piece.empty()) // "1,,2" and "" name no empty id
            ids.push_back(std::move(piece));
        if (comma == std::string::npos)
            return ids;
        // After a trailing comma, start equals the length of the text. substr allows that position
        // and returns an empty piece, which ends the loop on the next pass.
        start = comma + 1;
    }
}

// An int field of the record, copied when the server wins.
A Count(const char* name, int R::*member, W written, M merge = M::ServerWins, std::optional<Field> field = std::nullopt)
{
    // The entry captures a member pointer and not the address of a field, so this one static table
    // serves whatever profile record the context leads to at the time of the call.
    return { name, DataType::Number, written, merge,
             [member](const ProfileRowContext& c) { return EnUsFormat::Integer(c.Record().*member); },
             [member, merge](ProfileRowContext& c, const TableItem& value) {
                 auto number = IntegerOf(value);
                 if (!number)
                     return false;
                 // With Highest, a phone score of 120 against a row's 90 stays 120, and against
                 // 150 becomes 150. With other merges the row's number replaces the phone's even
                 // when it is lower.
                 c.Record().*member = merge == M::Highest ? std::max(c.Record().*member, *number) : *number;
                 return true;
             },
             field };
}

A Words(const char* name, std::string R::*member, W written, M merge = M::ServerWins)
{
    return { name, DataType::String, written, merge, [member](const ProfileRowContext& c) { return c.Record().*member; },
             [member](ProfileRowContext& c, const TableItem& value) {
                 // An empty text in the row counts as read and overwrites the phone's text; only
                 // an attribute without readable text leaves the field alone.
                 auto text = TextOf(value);
                 if (text)
                     c.Record().*member = *text;
                 return text.has_value();
             },
             std::nullopt };
}

A Owned(const char* name, std::vector<std::string> R::*member, Field field)
{
    return { name, DataType::String, W::Always, M::Union,
             [member](const ProfileRowContext& c) { return UserProfileData::JoinIds(c.Record().*member); },
             [member](ProfileRowContext& c, const TableItem& value) {
                 auto text = TextOf(value);
                 if (!text)
                     return false;
                 // The phone's ids come first in their own order, then those only the row has: a
                 // and b merged with "b,c" give a, b, c. Nothing the phone owns is removed, so
                 // merging the same row again changes nothing.
                 std::vector<std::string> merged;
                 for (auto& id : c.Record().*member)
                     if (!id.empty() && std::find(merged.begin(), merged.end(), id) == merged.end())
                         merged.push_back(id);
                 for (auto& id : Ids(*text))
                     if (std::find(merged.begin(), merged.end(), id) == merged.end())
                         merged.push_back(id);
                 c.Record().*member = std::move(merged);
                 return true;
             },
             field };
}

// A consent value: read from the consent record, merged into it and into the profile's copy.
A ConsentText(const char* name, std::string Consent::*consent, std::string R::*profile, M merge = M::ServerWins)
{
    return { name, DataType::String, W::Always, merge, [consent](const ProfileRowContext& c) { return c.consent.*consent; },
             [consent, profile](ProfileRowContext& c, const TableItem& value) {
                 auto text = TextOf(value);
                 if (!text)
                     return false;
                 c.consent.*consent = *text;
                 c.Record().*profile = *text;
                 return true;
             },
             std::nullopt };
}

A ConsentFlag(const char* name, bool Consent::*consent, bool R::*profile, M merge = M::ServerWins)
{
    return { name, DataType::Boolean, W::Always, merge, [consent](const ProfileRowContext& c) { return BoolText(c.consent.*consent); },
             [consent, profile](ProfileRowContext& c, const TableItem& value) {
                 auto flag = BooleanOf(value);
                 if (!flag)
                     return false;
                 c.consent.*consent = *flag;
                 // The profile copy is optional: ConsentReceived is entered with a null member
                 // pointer, which must not be dereferenced.
                 if (profile)
                     c.Record().*profile = *flag;
                 return true;
             },
             std::nullopt };
}

// The order here is the order of the full record and also the order in which CopyServerRow applies
// values. An entry may leave take null only if its merge is Never or Grant, since the merge loops
// call take for the other kinds and calling an empty std::function throws.
std::vector<ProfileAttribute> Build()
{
    return {
        { "UniqueId", DataType::String, W::InsertOnly, M::ServerWins,
          [](const ProfileRowContext& c) { return c.cloud ? c.cloud->UniqueId() : std::string(); },
          [](ProfileRowContext& c, const TableItem& value) {
              auto text = TextOf(value);
              // The identity is set only when it really differs, so merging the player's own row
              // does not set it again. An empty id is ignored but still counts as read, so it is
              // not logged.
              if (text && !text->empty() && c.cloud && *text != c.cloud->UniqueId())
                  c.cloud->SetUniqueId(*text);
              return text.has_value();
          },
          std::nullopt },
        { "FacebookId", DataType::String, W::Always, M::ServerWins, [](const ProfileRowContext& c) { return c.social.meId(); },
          [](ProfileRowContext& c, const TableItem& value) {
              auto text = TextOf(value);
              if (text)
                  c.social.SetMeId(*text);
              return text.has_value();
          },
          std::nullopt },
        { "CoinBalance", DataType::Number, W::Always, M::ServerWins,
          [](const ProfileRowContext& c) { return EnUsFormat::Integer(c.Record()._TotalCoins); },
          [](ProfileRowContext& c, const TableItem& value) {
              auto number = IntegerOf(value);
              if (!number)
                  return false;
              c.Record()._TotalCoins = *number;
              c.profile.setTotalCoinsFromDataBase();
              return true;
          },
          std::nullopt },
        Count("PurchasedCoins", &R::_PurchasedCoins, W::Always),
        Count("FreeCoins", &R::_FreeCoins, W::Never),
        Count("SpentCoins", &R::_SpentCoins, W::Never),
        Count("RotatePowerCount", &R::_RotatePowerCount, W::Never),
        Count("BombPowerCount", &R::_BombPowerCount, W::Never),
        // Paid out by its own conditional take, never copied; a phone-wins update leaves it alone.
        { "CoinsToAdd", DataType::Number, W::InsertOnly, M::Grant, [](const ProfileRowContext&) { return std::string("0"); }, nullptr,
          std::nullopt },
        { "CompletedAchievementIds", DataType::String, W::Always, M::ServerWins,
          [](const ProfileRowContext& c) { return c.Record()._CompletedAchievementIds; },
          [](ProfileRowContext& c, const TableItem& value) {
              auto text = TextOf(value);
              if (text)
                  c.Record().setCompletedAchievementID(*text, true);
              return text.has_value();
          },
          std::nullopt },
        Count("UserBestScore_Square", &R::_UserBestScore_Square, W::Always, M::Highest, Field::UserBestScore_Square),
        Count("UserBestScore_Hexa", &R::_UserBestScore_Hexa, W::Always, M::Highest, Field::UserBestScore_Hexa),
        Words("LastPlayedTime", &R::_LastPlayedTime, W::Always),
        Words("PushNotificationId", &R::_PushNotificationId, W::Always, M::Never),
        ConsentFlag("ConsentReceived", &Consent::ConsentReceived, nullptr, M::Never),
        ConsentText("ConsentTimeStamp", &Consent::ConsentTimeStamp, &R::ConsentTimeStamp),
        { "PrivacyPolicyVersion", DataType::String, W::Always, M::ServerWins,
          [](const ProfileRowContext& c) { return c.privacyPolicyVersion; },
          [](ProfileRowContext& c, const TableItem& value) {
              auto text = TextOf(value);
              if (!text)
                  return false;
              c.consent.PrivacyPolicyVersion = *text;
              c.Record().PrivacyPolicyVersion = *text;
              return true;
          },
          std::nullopt },
        ConsentFlag("GDPR_user", &Consent::GDPR_user, &R::GDPR_user),
        ConsentFlag("ads_personalized_status", &Consent::ads_personalized_status, &R::ads_personalized_status, M::AdsChoice),
        ConsentFlag("ads_personalized_modified", &Consent::ads_personalized_modified, &R::ads_personalized_modified, M::AdsChoice),
        ConsentText("ads_personalized_timeStamp", &Consent::ads_personalized_timeStamp, &R::ads_personalized_timeStamp, M::AdsChoice),
        ConsentText("delete_request_timestamp", &Consent::DeleteReqTime, &R::delete_request_timestamp),
        ConsentText("delete_request_current_timestamp", &Consent::DeleteReqCurretTimeStamp, &R::delete_request_current_timestamp),
        ConsentFlag("delete_request_status", &Consent::DeleteReqStatus, &R::delete_request_status),
        Owned("Themes", &R::_EnableTheme, Field::theme),
        Owned("Blocks", &R::_EnableBlock, Field::block),
        Owned("Avatars", &R::_EnableAvatar, Field::avatar),
        Words("Version", &R::_Version, W::UnlessEmpty, M::Never),
        Words("UpdatedDateTime", &R::_UpdatedDateTime, W::Always, M::Never),
        Words("UserName", &R::_UserName, W::UnlessEmpty),
        Words("UserNickName", &R::_UserNickName, W::UnlessEmpty),
        { "TotalAdSeen_10", DataType::String, W::Always, M::Never,
          [](const ProfileRowContext& c) { return std::string(c.profile.GetTotalAdsSeen() >= 10 ? "1" : "0"); }, nullptr, std::nullopt },
        { "TotalInApps", DataType::Number, W::Always, M::ServerWins,
          [](const ProfileRowContext& c) { return EnUsFormat::Integer(c.profile.GetTotalInApps()); },
          [](ProfileRowContext&, const TableItem& value) {
              // This count goes to Settings and not to the profile record, so the context is not
              // used.
              auto number = IntegerOf(value);
              if (number)
                  Locator::Get<Settings>().Set(setting::TotalInApps, *number);
              return number.has_value();
          },
          std::nullopt },
        { "TotalPlayingDays", DataType::Number, W::Always, M::Never,
          [](const ProfileRowContext& c) { return EnUsFormat::Integer(c.profile.GetTotalPlayedDays()); }, nullptr, std::nullopt },
        { "Platform", DataType::String, W::UnlessEmpty, M::Never, [](const ProfileRowContext& c) { return c.profile.PlatForm; }, nullptr,
          std::nullopt },
    };
}

void LogKept(const char* name, const TableItem& value)
{
    Log::Warning("cloud row: ", name, " holds ", value.dump(), ", which does not read as its type; the phone keeps its value");
}

// Seconds of a consent stamp; none for "NULL", "NA" and anything else that is not a whole number.
std::optional<long long> Stamp(const std::string& text)
{
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be digits with at most a leading minus, so "1700000000" is a stamp and
    // "1700000000Z" is not. The wider type also takes stamps above 2147483647, which IntegerOf
    // would refuse.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return seconds;
}

// False means the phone's value was left as it was and the row's was logged. MergeBothWays uses
// that result; the other callers go on to the next attribute.
bool Take(ProfileRowContext& context, const ProfileAttribute& attribute, const TableItem& value)
{
    if (attribute.take(context, value))
        return true;
    LogKept(attribute.name, value);
    return false;
}

// The row's personalised-ads choice counts only when it was made later than the phone's.
void MergeAdsChoice(ProfileRowContext& context, const TableItem& row)
{
    // The stamp is kept as text for the equality test below and parsed separately for the
    // comparison by time.
    const auto rowStamp = Text(row, "ads_personalized_timeStamp");
    const auto localStamp = Stamp(context.consent.ads_personalized_timeStamp);
    const auto rowSeconds = rowStamp ? Stamp(*rowStamp) : std::nullopt;
    // A row stamp of 200 beats a phone stamp of 100, and also a phone stamp such as "NA" that is
    // no number. Equal stamps, or a row without a readable one, leave the phone's choice standing.
    const bool rowNewer = rowSeconds && (!localStamp || *rowSeconds > *localStamp);
    if (rowNewer) {
        // Both flags and the stamp are taken from the row in one go. Without the stamp the phone
        // would hold the row's choice under its own older time, and the row would look newer at
        // each later merge.
        for (const auto& attribute : Attributes())
            if (attribute.merge == M::AdsChoice)
                if (const TableItem* value = Cell(row, attribute.name))
                    Take(context, attribute, *value);
        return;
    }
    // Otherwise the phone's choice stands, and the row learns it when it holds another.
    const Consent& local = context.consent;
    const TableItem* status = Cell(row, "ads_personalized_status");
    const TableItem* modified = Cell(row, "ads_personalized_modified");
    // An absent or unreadable value never equals the phone's, so it leads to an update. When both
    // sides hold "NA" and the same flags they count as the same, and nothing is sent.
    const bool same = status && modified && BooleanOf(*status) == local.ads_personalized_status
                      && BooleanOf(*modified) == local.ads_personalized_modified && rowStamp == local.ads_personalized_timeStamp;
    if (!same && context.cloud)
        context.cloud->UpdatePersonalizeData({ local.ads_personalized_modified, local.ads_personalized_status, local.ads_personalized_timeStamp });
}

} // namespace

const std::vector<ProfileAttribute>& Attributes()
{
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the reference. Initialisation of a local static is thread-safe.
    static const std::vector<ProfileAttribute> attributes = Build();
    return attributes;
}

std::vector<AttributeField> FullRecord(const ProfileRowContext& context, bool insertRequest)
{
    std::vector<AttributeField> record;
    for (const auto& attribute : Attributes()) {
        // An update leaves out the grant counter, so 50 coins waiting on the row are not set back
        // to 0. It also leaves out UniqueId, which KeepOutgoingAccount passes as the row's key.
        if (attribute.written == W::Never || (attribute.written == W::InsertOnly && !insertRequest))
            continue;
        std::string value = attribute.value(context);
        // Only UnlessEmpty attributes are dropped when empty; an Always attribute goes into the
        // record even with an empty text.
        if (attribute.written == W::UnlessEmpty && value.empty())
            continue;
        record.push_back({ attribute.name, std::move(value), attribute.type });
    }
    return record;
}

std::optional<int> Integer(const TableItem& row, const char* name)
{
    const TableItem* value = Cell(row, name);
    return value ? IntegerOf(*value) : std::nullopt;
}

std::optional<std::string> Text(const TableItem& row, const char* name)
{
    const TableItem* value = Cell(row, name);
    return value ? TextOf(*value) : std::nullopt;
}

MergeReport MergeBothWays(ProfileRowContext& context, const TableItem& row)
{
    MergeReport report;
    for (const auto& attribute : Attributes()) {
        // These two kinds can only grow, so they can be merged without first deciding which side
        // wins.
        if (attribute.merge != M::Highest && attribute.merge != M::Union)
            continue;
        // The value is compared as text before and after the merge, which lets one loop serve both
        // scores and id lists.
        const std::string before = attribute.value(context);
        const TableItem* value = Cell(row, attribute.name);
        // An unreadable value is treated as absent from here on, so the attribute is reported as
        // behind and the caller can write the phone's value over it.
        if (value && !Take(context, attribute, *value))
            value = nullptr;
        const std::string after = attribute.value(context);
        report.phoneChanged = report.phoneChanged || after != before;
        const auto rowText = value ? TextOf(*value) : std::nullopt;
        // Phone 120 against row 90 leaves the phone alone and lists the field as behind; phone 90
        // against row 120 changes the phone only. With ids a and b against "b,c" the phone gains c
        // and the row lacks a, so both are reported. The comparison is by exact text, not by set.
        if (attribute.field && (!rowText || *rowText != after))
            report.rowBehind.push_back(*attribute.field);
    }
    return report;
}

int CopyServerRow(ProfileRowContext& context, const TableItem& row)
{
    // Attributes the row lacks are skipped, so a partial row overwrites only what it holds.
    for (const auto& attribute : Attributes())
        if (attribute.merge == M::ServerWins)
            if (const TableItem* value = Cell(row, attribute.name))
                Take(context, attribute, *value);
    // A hexagonal best score on the row unlocks that board, whatever the score.
    if (Cell(row, "UserBestScore_Hexa") && context.hexaSynced)
        context.hexaSynced();
    // The loop above leaves the ads attributes alone because they are not ServerWins; the phone's
    // own stamp must still be in place for this comparison.
    MergeAdsChoice(context, row);
    // The grant is only read here, not added to the balance; paying it is left to the caller. A
    // missing, unreadable or zero grant all return 0, and only the unreadable one is logged.
    if (const TableItem* grant = Cell(row, "CoinsToAdd")) {
        if (auto amount = IntegerOf(*grant))
            return *amount;
        LogKept("CoinsToAdd", *grant);
    }
    return 0;
}

} // namespace ProfileRow
} // namespace tessivo
