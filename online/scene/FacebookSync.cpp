/*
 * Settles which profile the player keeps after a social sign-in. FacebookSync classifies the
 * sign-in by comparing the new account id with the previous one, then looks the account up in the
 * cloud table. Once the last page is in, OnFacebookRows chooses, from that case and from whether a
 * usable row came back, between writing the phone's data, adopting the row and starting a fresh
 * profile. m_socialBusy and m_socialGeneration tie the asynchronous answer to the sign-in that
 * asked for it.
 */
#include "online/scene/DataBaseManager.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "online/AWSManager.h"
#include "online/IfAlive.h"
#include "online/scene/ProfileRow.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"
#include "services/RemoteConfig.h"
#include "shell/StackManager.h"
#include "tournament/links/TournamentLink.h"

#include <memory>

namespace tessivo {

namespace {

void OpenScreen(const char* name)
{
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen(name, false, true);
}

void CloseTournament()
{
    if (auto* tournament = Locator::Find<TournamentLink>())
        tournament->TournamentCloseFromSync();
}

// The first row that names its identity: one without counts as none.
const TableItem* UsableRow(const std::vector<TableItem>& rows)
{
    // The result points into rows, so it lasts only as long as that vector; the lookup's callback
    // holds the vector through a shared pointer while OnFacebookRows runs. Later rows with an id
    // are ignored.
    for (const TableItem& row : rows)
        if (auto id = ProfileRow::Text(row, "UniqueId"); id && !id->empty())
            return &row;
    return nullptr;
}

} // namespace

const char* DataBaseManager::SocialCaseName(SocialCase socialCase)
{
    switch (socialCase) {
    case SocialCase::FirstLink:
        return "first link";
    case SocialCase::OtherAccount:
        return "other account";
    case SocialCase::SameAccount:
        return "same account";
    case SocialCase::None:
        break;
    }
    return "none";
}

void DataBaseManager::FacebookSync()
{
    AWSManager* cloud = AWSManager::Instance();
    if (!cloud || cloud->UniqueId().empty() || !UserProfile::Instance())
        return;
    const FacebookManager& social = Locator::Get<FacebookManager>();
    const std::string account = social.meId();
    const std::string previous = social.previousFacebookId();
    // Every row never tied to an account carries the default id.
    if (account.empty() || account == FacebookManager::defaultId) {
        Log::Warning("social sync: no account to look up");
        return;
    }
    // Only a repeat for the same account stops here. A sign-in with another account goes on and
    // supersedes the running lookup through the generation below.
    if (m_socialBusy == account)
        return; // this account's sync runs already
    m_socialBusy = account;
    // With "A" signing in, a previous "A" gives SameAccount, the default id gives FirstLink and
    // "B" gives OtherAccount. The account itself cannot be the default id here, so the first test
    // never matches two default ids.
    m_socialCase = account == previous                     ? SocialCase::SameAccount
                   : previous == FacebookManager::defaultId ? SocialCase::FirstLink
                                                             : SocialCase::OtherAccount;
    m_socialStep = "lookup";
    const std::uint64_t generation = ++m_socialGeneration;
    // The callback may run once per page, and each run appends to this one shared vector.
    auto rows = std::make_shared<std::vector<TableItem>>();
    cloud->QueryDataFromAWS(
        TABLE_UserProfile, { { "FacebookId", account, DataType::String, conditionExpression::Equals } }, std::nullopt, kFacebookIdIndex,
        true, -1, std::nullopt, std::nullopt,
        IfAlive(m_alive, [this, generation, rows, socialCase = m_socialCase, previous](std::optional<std::vector<TableItem>> page,
                                                                                     bool completed) {
            // An answer to a superseded lookup is dropped before it can touch the state of the
            // newer one.
            if (generation != m_socialGeneration)
                return;
            if (!page) {
                // Clearing the mark lets the same account be tried again after a failed query; the
                // rows gathered so far are not used.
                m_socialBusy.clear();
                m_socialStep = "lookup failed";
                return removeFBSyncLoading();
            }
            for (auto& row : *page)
                rows->push_back(std::move(row));
            if (!completed)
                return; // the reward hangs on the whole answer
            // This has to come before OnFacebookRows, which replaces both the identity and the
            // profile data that the outgoing record is built from.
            if (socialCase == SocialCase::OtherAccount)
                KeepOutgoingAccount(previous);
            OnFacebookRows(socialCase, UsableRow(*rows));
        }));
}

void DataBaseManager::OnFacebookRows(SocialCase socialCase, const TableItem* row)
{
    AWSManager* cloud = AWSManager::Instance();
    if (!cloud || !UserProfile::Instance())
        return;
    if (socialCase == SocialCase::SameAccount) {
        m_socialStep = row ? "same account, row wins" : "same account, phone written";
        SyncGameData(row, row ? SyncDirection::AWSToLocal : SyncDirection::LocalToAWS);
        // While m_running is set the mark stays, so another sync for this account is still
        // refused.
        if (!m_running)
            m_socialBusy.clear();
        return;
    }
    removedFBSyncLoading = false;
    if (socialCase == SocialCase::FirstLink && !row) {
        m_socialStep = "first link, phone written, reward";
        // The reward first, so the record written carries it: its own coin update may land before or after.
        PayLoginReward();
        SyncGameData(nullptr, SyncDirection::LocalToAWS);
        OpenScreen("FbCoinsCollectPopup");
    } else if (socialCase == SocialCase::FirstLink) {
        m_socialStep = "first link, row adopted";
        // The identity changes before the sync starts, so the sync runs under the adopted row's
        // id. The dereference holds because UsableRow passes on only rows with a non-empty
        // UniqueId.
        cloud->SetUniqueId(*ProfileRow::Text(*row, "UniqueId"));
        SyncGameData(row, SyncDirection::NotDefined);
        CloseTournament();
        OpenScreen("AlreadyClaimedRewardPopup");
    } else if (!row) {
        m_socialStep = "other account, fresh profile, reward";
        // Here the reset comes before the reward, the reverse of a first link: it replaces the
        // whole profile record, and coins paid earlier would be lost with the old one.
        ResetSyncData(nullptr);
        PayLoginReward();
        OpenScreen("FbCoinsCollectPopup");
    } else {
        m_socialStep = "other account, row adopted";
        ResetSyncData(row);
        OpenScreen("AlreadyClaimedRewardPopup");
    }
    if (!m_running)
        m_socialBusy.clear();
    Invoke("DestroySync", kSocialOverlaySeconds, [this] { DestroySync(); });
    ShowOverlay();
}

void DataBaseManager::KeepOutgoingAccount(const std::string& previousAccount)
{
    AWSManager* cloud = AWSManager::Instance();
    FacebookManager& social = Locator::Get<FacebookManager>();
    // The record as the outgoing row knows it: tied to its own account, not the one signing in.
    const std::string account = social.meId();
    // The record takes its FacebookId from meId, so the previous id is put in place just while the
    // record is built, and the new one is restored before the write is sent.
    social.SetMeId(previousAccount);
    std::vector<AttributeField> record = GetUserDataAttributesForLaunch(false);
    social.SetMeId(account);
    // The key is still the outgoing identity. The account switch does not wait for this write, and
    // a failure is only logged.
    cloud->UpdateRow(TABLE_UserProfile, AWSManager::FixedKeys({ { "UniqueId", cloud->UniqueId(), DataType::String } }), std::move(record),
                     UpdateExpressionType::SET, {}, [](const AWSManager::WriteResult& result) {
                         if (result.outcome != AWSManager::WriteOutcome::Done)
                             Log::Warning("social sync: the outgoing account's row was not updated (", result.error, ")");
                     });
}

void DataBaseManager::PayLoginReward()
{
    if (UserProfile* profile = UserProfile::Instance())
        profile->UpdateTotalCoin(Locator::Get<RemoteConfig>().remoteConfigData().fb_login_reward, CoinType::freeCoins, false);
}

void DataBaseManager::ResetSyncData(const TableItem* row)
{
    UserProfile* found = UserProfile::Instance();
    AWSManager* cloud = AWSManager::Instance();
    if (!found || !cloud) {
        Log::Warning("social sync: no profile or cloud gateway; the account's data is not reset");
        return;
    }
    UserProfile& profile = *found;
    profile.UpdateTotalAdsSeen(true, 0);
    profile.UpdateTotalAdBannerClicked(true);
    profile.UpdateTotalInterestitialAdsClicked(true);
    profile.UpdateTotalInApps(true);
    profile.UpdateTotalPlayedDays(true);
    CloseTournament();
    // As on a first launch: the defaults and a new guest name, saved at once.
    profile._UserProfileData = std::make_unique<UserProfileData>(false, profile.customiseData, &profile);
    // The balance has just changed with the swapped record and not through UpdateTotalCoin, so the
    // change is announced by hand.
    profile.CoinBalanceChanged();
    if (row) {
        cloud->SetUniqueId(*ProfileRow::Text(*row, "UniqueId"));
        // The fresh profile's 100 coins must not outweigh an account that holds fewer.
        m_againDirection = SyncDirection::AWSToLocal;
        GetUserDataFromAWS();
        return;
    }
    // A new identity, whose sync finds no row and inserts the fresh profile, tied to the account.
    cloud->SetUniqueId("");
    cloud->NewIdentity();
}

void DataBaseManager::FacebookLoginPopUp()
{
    if (!removedFBSyncLoading)
        OpenScreen("P_facebookSync");
}

} // namespace tessivo
