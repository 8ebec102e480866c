/*
 * Runs the profile sync as a chain of cloud callbacks and applies the server constants read beside
 * it. An identity or session event starts GetUserDataFromAWS; OnProfilePage collects the row's
 * pages, then inserts a new row or lets the coins of the found one pick the winning side. Finish
 * closes a sync and starts the queued one, if there is one. Profile callbacks carry the
 * m_generation they were sent under, and Current() drops those of a sync that is over or whose
 * identity has changed. The status overlay follows its own timers and can outlast the sync that
 * showed it.
 */
#include "online/scene/DataBaseManager.h"

#include "core/AppServices.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "core/Version.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"
#include "online/AWSManager.h"
#include "online/IfAlive.h"
#include "platform/driver/DumpRegistry.h"
#include "profile/Amounts.h"
#include "profile/UserProfile.h"
#include "profile/scene/SessionManager.h"
#include "services/FacebookManager.h"
#include "shell/InAppUpdateController.h"
#include "services/StoredGDPRController.h"
#include "shell/Constants.h"
#include "shell/ExtentionMenthods.h"
#include "shell/MainMenu.h"
#include "shell/StackManager.h"

#include <charconv>
#include <utility>

namespace tessivo {

namespace {

using Field = UserProfileData::fieldToUpdateInAWS;
using WriteOutcome = AWSManager::WriteOutcome;

std::optional<std::string> Member(const TableItem& row, const char* name) { return ProfileRow::Text(row, name); }

// A whole number as the constants table spells it; none for anything else.
std::optional<int> StrictInteger(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    std::string_view view = *text;
    while (!view.empty() && view.front() == ' ')
        view.remove_prefix(1);
    while (!view.empty() && view.back() == ' ')
        view.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so one leading plus is removed by hand: " +12 "
    // gives 12.
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // The number must fill the whole text: "12a" and "1.5" stop before the end, and a value too
    // large for int sets the error, so each of them gives none.
    if (view.empty() || error != std::errc() || end != view.data() + view.size())
        return std::nullopt;
    return value;
}

void UpdateFacebookAvailability() { Constants::IsFacebookAvailable = FacebookManager::IsOffered(); }

// How one constant of a page is applied.
struct ServerConstant {
    const char* name;
    std::function<bool(const std::optional<std::string>&)> apply; // false: the value is not of its form
};

// The table is built once, on the first call. The handlers capture their key by value because they
// outlive the helper call that received it by reference.
const std::vector<ServerConstant>& Constants_()
{
    auto text = [](const SettingKey<std::string>& key) {
        return [key](const std::optional<std::string>& value) {
            if (value)
                Locator::Get<Settings>().Set(key, *value);
            return value.has_value();
        };
    };
    // Text that is no whole number leaves the stored setting as it was and returns false, which
    // gets the row logged. integerOr below instead writes the default and always returns true.
    auto integer = [](const SettingKey<int>& key) {
        return [key](const std::optional<std::string>& value) {
            auto number = StrictInteger(value);
            if (number)
                Locator::Get<Settings>().Set(key, *number);
            return number.has_value();
        };
    };
    // A value that is no number stores the key's default.
    auto integerOr = [](const SettingKey<int>& key) {
        return [key](const std::optional<std::string>& value) {
            Locator::Get<Settings>().Set(key, ExtentionMenthods::TryParseInt(value.value_or(""), key.fallback));
            return true;
        };
    };
    static const std::vector<ServerConstant> constants {
        { "SpotAdUpdateDateTime", text(setting::SpotAdDataUpdate) },
        { "IsEnableFacebook",
          [](const std::optional<std::string>& value) {
              // Only 1 switches the network on; another whole number, such as 0 or 2, is stored
              // but leaves the availability flag false.
              auto number = StrictInteger(value);
              if (!number)
                  return false;
              Locator::Get<Settings>().Set(setting::IsEnableFacebook, *number);
              // Never where the platform has no social network.
              Constants::IsFacebookAvailable = *number == 1 && Locator::Find<FacebookManager>();
              return true;
          } },
        { "Google_Update_Version",
          [](const std::optional<std::string>& value) {
              // Returns true even for a missing or malformed version, as CheckForGameUpdate deals
              // with both itself and writes its own warning.
              DataBaseManager::CheckForGameUpdate(value);
              return true;
          } },
        { "Google_Force_Update",
          [](const std::optional<std::string>& value) {
              if (value)
                  InAppUpdateController::SetGameUpdatePreference(*value);
              return true;
          } },
        { "Google_Update_App_Access", integer(setting::GoogleUpdateAppAccess) },
        { "SingleDaySaleCapLevel", integerOr(setting::SingleDaySaleCapLevel) },
        { "DynamicSaleAutoOpenTime", integerOr(setting::DynamicSaleAutoOpenTime) },
    };
    return constants;
}

// Kept apart from Constants_() because these rows come from another table, which holds the value
// under "Value" instead of "ConstantValue".
const std::vector<ServerConstant>& SaleConstants()
{
    auto text = [](const SettingKey<std::string>& key) {
        return [key](const std::optional<std::string>& value) {
            if (value)
                Locator::Get<Settings>().Set(key, *value);
            return value.has_value();
        };
    };
    static const std::vector<ServerConstant> constants {
        { "Tessivo_Google_DynamicSaleDataUpdate", text(setting::DynamicSaleDataUpdate2) },
        { "DynamicSaleLocalizationUpdate2", text(setting::DynamicSaleLocalizationUpdate2) },
    };
    return constants;
}

// Each row by its name; a value not of its constant's form is skipped, the rest of the page still applies.
void ApplyConstants(const std::vector<TableItem>& rows, const char* valueName, const std::vector<ServerConstant>& constants)
{
    for (const auto& row : rows) {
        const auto name = Member(row, "ConstantName");
        if (!name)
            continue;
        // A name that no entry lists is passed over without a log line. If a page carries the same
        // name twice, both rows are applied in order and the later one stands.
        for (const auto& constant : constants)
            if (*name == constant.name && !constant.apply(Member(row, valueName)))
                Log::Warning("server constant ", constant.name, " = \"", Member(row, valueName).value_or("(none)"),
                             "\" is not of its form; skipped");
    }
}

} // namespace

void DataBaseManager::Awake()
{
    // A duplicate returns before the two registrations below, so it does not stand in for the
    // first manager as support or social link.
    if (!Locator::ProvideFirst<DataBaseManager>(this)) {
        Owner().Destroy();
        return;
    }
    Locator::ProvideFirst<SupportUpload>(this); // the support form's messages go to the cloud
    Locator::Provide<SocialSyncLink>(this);
}

// The handlers and dump callbacks capture this, so whatever is added here must be taken back in
// OnDisable.
void DataBaseManager::OnEnable()
{
    m_connections.Add(AWSManager::OnAWSUniqueIdFatched, [this](bool success) { DataBaseManager_OnAWSUniqueIdFatched(success); });
    m_connections.Add(SessionManager::OnSessionChangedEvent, [this](const SessionInfo& info) { DataBaseManager_OnSessionChangedEvent(info); });
    m_dumpId = DumpRegistry::Add("DataBaseManager", [this] { return Dump(); });
    m_commonSyncDumpId = DumpRegistry::Add("CommonSync", [this] { return DumpCommonSync(); });
}

void DataBaseManager::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
    DumpRegistry::Remove(m_commonSyncDumpId);
}

void DataBaseManager::OnDestroy()
{
    // The cloud callbacks are tied to this token through IfAlive, so it is dropped before the rest
    // is taken down.
    m_alive.reset();
    if (m_commonSyncShown)
        DisableCommonSync(); // the input lock must not outlive the one who can lift it
    Locator::Withdraw<DataBaseManager>(this);
    Locator::Withdraw<SupportUpload>(this);
    Locator::Withdraw<SocialSyncLink>(this);
}

// Only while there is a profile: each step of the sync checks for it first.
ProfileRowContext DataBaseManager::Context()
{
    auto* consent = StoredGDPRController::Instance();
    // The menu is looked up when the callback runs, not when the context is built, since it may
    // have come or gone in between.
    auto hexaSynced = [] {
        if (MainMenu* menu = MainMenu::Instance())
            menu->UpdateLevelNoOnFBSync();
    };
    return { *UserProfile::Instance(), consent ? consent->UserGDPR_Data : m_ownConsent, Locator::Get<FacebookManager>(),
             AWSManager::Instance(), hexaSynced, consent ? consent->PrivacyPolicyVersion : kPrivacyPolicyVersion };
}

// Only the controller can store consent. Without it, a merge has written to m_ownConsent, which
// stays in memory.
void DataBaseManager::KeepConsent()
{
    if (auto* consent = StoredGDPRController::Instance())
        consent->SetGDPR_Data();
}

// The success flag is not needed: GetUserDataFromAWS looks at UniqueId() itself and starts no sync
// while it is empty.
void DataBaseManager::DataBaseManager_OnAWSUniqueIdFatched(bool) { GetUserDataFromAWS(); }

void DataBaseManager::DataBaseManager_OnSessionChangedEvent(const SessionInfo& info)
{
    auto* cloud = AWSManager::Instance();
    // A fresh launch is left to the identity event, which brings that session's sync; a later
    // session has its identity already and starts one here.
    if (!info.isFreshLaunchSession && cloud && !cloud->UniqueId().empty())
        GetUserDataFromAWS();
}

std::vector<AttributeField> DataBaseManager::GetUserDataAttributesForLaunch(bool insertRequest)
{
    return ProfileRow::FullRecord(Context(), insertRequest);
}

// This is more than a test: on a lost profile or a changed identity it ends the sync through
// Finish, which may start the next one at once. A caller that gets false must return without
// touching the sync's state.
bool DataBaseManager::Current(std::uint64_t generation)
{
    // Example: sync 3 timed out and sync 4 is running; a late answer to 3 fails this test and
    // leaves 4 alone.
    if (!m_running || generation != m_generation)
        return false; // a sync given up on
    if (!UserProfile::Instance()) {
        Log::Warning("profile sync: the profile is gone; the answer is dropped");
        Finish("no profile");
        return false;
    }
    const auto* cloud = AWSManager::Instance();
    if (cloud && cloud->UniqueId() == m_identity)
        return true;
    Log::Warning("profile sync: an answer for an identity that is no longer the player's; dropped");
    Finish("identity changed");
    return false;
}

void DataBaseManager::GetUserDataFromAWS()
{
    auto* cloud = AWSManager::Instance();
    if (!cloud || !UserProfile::Instance())
        return;
    // Triggers during a run are not counted: three of them still lead to a single further sync.
    if (m_running) {
        m_again = true;
        return;
    }
    // Without an identity there is no row to read; the identity event brings a sync once there is one.
    if (cloud->UniqueId().empty())
        return;
    m_running = true;
    // A direction left by a failed grant take holds for one sync only; the exchange resets it, so
    // later syncs go by the coins again.
    m_direction = std::exchange(m_againDirection, SyncDirection::NotDefined);
    // Fixed for the whole sync: the query and the grant's take use this key, and Current()
    // compares it with the gateway's identity at each answer.
    m_identity = cloud->UniqueId();
    m_rows.clear();
    const std::uint64_t generation = ++m_generation;
    // Without this limit a dropped request would leave m_running set for good, and each later
    // trigger would only set m_again.
    Invoke("NoAnswer", kNoAnswerSeconds, [this, generation] {
        if (m_running && generation == m_generation)
            Finish("no answer");
    });
    Query(generation, false);
    // These reads carry no generation, because constants belong to no player: their pages are
    // applied even if the profile sync has ended by then.
    ScanConstants();
}

void DataBaseManager::Query(std::uint64_t generation, bool afterConflict)
{
    m_rows.clear();
    AWSManager* cloud = AWSManager::Instance();
    if (!cloud)
        return Finish("no cloud gateway");
    cloud->QueryDataFromAWS(
        TABLE_UserProfile, { { "UniqueId", m_identity, DataType::String, conditionExpression::Equals } }, std::nullopt, std::nullopt, true,
        -1, std::nullopt, std::nullopt,
        IfAlive(m_alive, [this, generation, afterConflict](std::optional<std::vector<TableItem>> page, bool completed) {
            OnProfilePage(generation, afterConflict, std::move(page), completed);
        }));
}

void DataBaseManager::ScanConstants()
{
    auto* cloud = AWSManager::Instance();
    cloud->ScanDataFromAWS(TABLE_Constants, std::nullopt, std::nullopt,
                           IfAlive(m_alive, [this](std::optional<std::vector<TableItem>> page, bool) {
                               // A failed read of this table also closes the social waiting
                               // screen, so the player is not kept there; a failure of the sale
                               // table below is ignored.
                               if (!page)
                                   return removeFBSyncLoading();
                               if (!page->empty())
                                   FillConstantsData(*page);
                           }));
    cloud->ScanDataFromAWS(TABLE_DynamicSaleConstants, std::nullopt, std::nullopt,
                           IfAlive(m_alive, [this](std::optional<std::vector<TableItem>> page, bool) {
                               if (page && !page->empty())
                                   FillDynamicSaleConstantData(*page);
                           }));
}

void DataBaseManager::OnProfilePage(std::uint64_t generation, bool afterConflict, std::optional<std::vector<TableItem>> page,
                                    bool completed)
{
    if (!Current(generation))
        return;
    // No page at all means the read failed; an empty page is a valid answer meaning no rows.
    // Mixing them up would insert a new row after a mere network error.
    if (!page) {
        // A failed read changes nothing on either side.
        removeFBSyncLoading();
        return Finish("query failed");
    }
    for (auto& row : *page)
        m_rows.push_back(std::move(row));
    if (!completed)
        return; // only the whole answer tells whether the row exists
    if (m_rows.empty()) {
        // Inserting again here could go round between conflict and empty read without end, so the
        // sync stops after one re-read.
        if (afterConflict) {
            Log::Warning("profile sync: the row the insert met is gone again; nothing written");
            return Finish("insert conflict");
        }
        InsertNewUserDataInAWS();
    } else {
        Found(m_rows.front());
    }
    // Reached even if Found has already finished the sync, so the player still sees the overlay.
    // After a found row synCompletd removes it at about 5 s (3 + 2); this 10 s call clears it when
    // an insert fails or is never answered.
    Invoke("DestroySync", kDestroySyncDelay, [this] { DestroySync(); });
    ShowOverlay();
}

void DataBaseManager::InsertNewUserDataInAWS()
{
    auto* cloud = AWSManager::Instance();
    if (!cloud || !UserProfile::Instance())
        return;
    const std::uint64_t generation = m_generation;
    WriteCondition noRowYet;
    // The write goes through only while no row has this key, so a row made since the empty read is
    // not overwritten.
    noRowYet.absent = { "UniqueId" };
    cloud->InsertRow(TABLE_UserProfile, GetUserDataAttributesForLaunch(true), noRowYet,
                     IfAlive(m_alive, [this, generation](const AWSManager::WriteResult& result) {
                         if (!Current(generation))
                             return;
                         switch (result.outcome) {
                         case WriteOutcome::Done:
                             // An insert leaves nothing to merge, so the overlay goes straight
                             // away without the done state that Completion would bring.
                             RowKnown();
                             removeFBSyncLoading();
                             DestroySync();
                             return Finish("inserted");
                         case WriteOutcome::ConditionFailed:
                             // Another phone or an early update made the row meanwhile: read it and merge.
                             return Query(generation, true);
                         case WriteOutcome::Failed:
                             return Finish("insert failed");
                         }
                     }));
}

void DataBaseManager::RowKnown()
{
    Locator::Get<Settings>().Set(setting::UserProfileDataInserted, 1);
    UpdateFacebookAvailability();
    s_dataInserted.Invoke();
}

// The flag is stored before the merge but the event is raised after it, so listeners meet the
// merged profile. A write to the row or a grant may still be awaiting its answer then.
void DataBaseManager::Found(const TableItem& row)
{
    Locator::Get<Settings>().Set(setting::UserProfileDataInserted, 1);
    SyncGameData(&row, m_direction);
    UpdateFacebookAvailability();
    s_dataInserted.Invoke();
}

void DataBaseManager::SyncGameData(const TableItem* row, SyncDirection sd)
{
    const UserProfile* profile = UserProfile::Instance();
    if (!profile) {
        Log::Warning("profile sync: no profile to sync");
        return Finish("no profile");
    }
    // Examples with no direction given: row 500 and phone 300, the server wins; both 500, the
    // phone wins; row 500 with 50 to add and phone 900, the server wins, as a waiting grant
    // outranks the balance.
    if (sd == SyncDirection::NotDefined && row) {
        const auto balance = ProfileRow::Integer(*row, "CoinBalance");
        const int grant = ProfileRow::Integer(*row, "CoinsToAdd").value_or(0);
        // A row without a balance is a stub an early per-field update made: the phone completes it.
        if (!balance)
            sd = SyncDirection::LocalToAWS;
        else if (grant >= 1 || profile->GetTotalCoin() < *balance)
            sd = SyncDirection::AWSToLocal;
        else
            sd = SyncDirection::LocalToAWS;
    }
    SyncGameUserProfileData(row, sd, false);
}

void DataBaseManager::SyncGameUserProfileData(const TableItem* row, SyncDirection sd, bool)
{
    // A missing row always goes to the phone's side, whatever the direction, so ServerWins can
    // take its row by reference.
    if (sd == SyncDirection::LocalToAWS || !row)
        PhoneWins(row);
    else
        ServerWins(*row);
}

void DataBaseManager::PhoneWins(const TableItem* row)
{
    if (row) {
        auto context = Context();
        // The merge must come before UpdateUserProfileData, which sends the full record: otherwise
        // a better score held only by the row would be overwritten. The profile is saved locally
        // only if the merge changed it.
        if (ProfileRow::MergeBothWays(context, *row).phoneChanged)
            context.Record().UserProfileDataClassToXml(false);
        // The stub's grant waits for the sync after this one, which finds the row whole.
        if (!ProfileRow::Integer(*row, "CoinBalance") && ProfileRow::Integer(*row, "CoinsToAdd").value_or(0) >= 1)
            m_again = true;
    }
    // The sync stays open until this write is answered, while Completion already starts the
    // overlay's closing steps.
    UpdateUserProfileData();
    Completion();
}

void DataBaseManager::UpdateUserProfileData()
{
    auto* cloud = AWSManager::Instance();
    if (!cloud || !UserProfile::Instance())
        return;
    const std::uint64_t generation = m_generation;
    // This method is public, so it may run outside a sync; its answer must then not finish a sync
    // that has nothing to do with it. For the same reason the key is the gateway's current
    // identity and not m_identity, which belongs to the last sync.
    const bool ofSync = m_running;
    cloud->UpdateRow(TABLE_UserProfile, AWSManager::FixedKeys({ { "UniqueId", cloud->UniqueId(), DataType::String } }),
                     GetUserDataAttributesForLaunch(false), UpdateExpressionType::SET, {},
                     IfAlive(m_alive, [this, generation, ofSync](const AWSManager::WriteResult& result) {
                         if (ofSync && Current(generation))
                             Finish(result.outcome == WriteOutcome::Done ? "phone wins" : "phone wins, update failed");
                     }));
}

void DataBaseManager::ServerWins(const TableItem& row)
{
    auto context = Context();
    // Compared before the copy: once CopyServerRow has written the row into the phone, the fields
    // where the phone was ahead could no longer be told.
    const auto behind = ProfileRow::MergeBothWays(context, row).rowBehind;
    const int grant = ProfileRow::CopyServerRow(context, row);
    context.Record().UserProfileDataClassToXml(false);
    KeepConsent();
    // What the phone had beyond the row (a higher score, more items) goes back to it.
    for (Field field : behind)
        context.Record().UserProfileDataClassToAWS(field);
    // With a grant, the sync stays open until the take is answered, and that answer calls Finish;
    // without one it ends below. Finish comes last because row may lie in m_rows, which a sync
    // started from there clears.
    if (grant >= 1)
        TakeGrant(row, grant);
    Completion();
    if (grant < 1)
        Finish("server wins");
}

void DataBaseManager::TakeGrant(const TableItem& row, int amount)
{
    // The grant is paid once: the take succeeds only while the row still holds
    // the amount read, and it writes the credited balance in the same step. A
    // lost answer or another phone's take leaves the balance on the row, where
    // the next read finds it.
    UserProfile* profile = UserProfile::Instance();
    AWSManager* cloud = AWSManager::Instance();
    if (!profile || !cloud)
        return Finish("no profile or cloud gateway");
    UserProfileData& record = *profile->_UserProfileData;
    // The condition compares with the amount as the row spelled it, so the take fails if the grant
    // has been changed or taken since the read.
    const std::string read = ProfileRow::Text(row, "CoinsToAdd").value_or("0");
    WriteCondition stillThere;
    stillThere.compare = { { "CoinsToAdd", read, DataType::Number, conditionExpression::Equals } };
    // The coins are those just copied from the row. Example: 200 free and 1000 in total with a
    // grant of 50 are written as 250 and 1050, with CoinsToAdd back at 0.
    std::vector<AttributeField> values {
        { "FreeCoins", std::to_string(AddSaturated(record._FreeCoins, amount)), DataType::Number },
        { "CoinBalance", std::to_string(AddSaturated(record._TotalCoins, amount)), DataType::Number },
        { "CoinsToAdd", "0", DataType::Number },
    };
    const std::uint64_t generation = m_generation;
    cloud->UpdateRow(TABLE_UserProfile, AWSManager::FixedKeys({ { "UniqueId", m_identity, DataType::String } }),
                     std::move(values), UpdateExpressionType::SET, { stillThere, true },
                     IfAlive(m_alive, [this, generation, amount](const AWSManager::WriteResult& result) {
                         if (!Current(generation))
                             return;
                         if (result.outcome == WriteOutcome::Done) {
                             // The phone is credited only now that the row has confirmed the take,
                             // so a failed take leaves no coins on the phone that the row does not
                             // have.
                             UserProfile::Instance()->_UserProfileData->CreditTakenGrant(amount); // Current() found it
                             return Finish("server wins, grant paid");
                         }
                         // Taken elsewhere, or taken here with the answer lost: the row knows; read it again.
                         m_again = true;
                         // Example with 1000 coins and a grant of 50: if the take landed unheard,
                         // the re-read copies 1050; if it did not, the row still holds the 50 and
                         // they are tried again. Both fields must be set before Finish, which
                         // starts that sync.
                         m_againDirection = SyncDirection::AWSToLocal;
                         Finish(result.outcome == WriteOutcome::ConditionFailed ? "grant taken elsewhere" : "grant take failed");
                     }));
}

void DataBaseManager::Completion()
{
    removeFBSyncLoading();
    synCompletd();
}

// Treat a call as the last step of its caller: with m_again set, the next sync begins inside it
// and resets the rows, identity and generation.
void DataBaseManager::Finish(const std::string& outcome)
{
    // Cleared before the restart below, or GetUserDataFromAWS would take the sync for still
    // running and only queue another.
    m_running = false;
    m_socialBusy.clear(); // an account's sync handed over ends with the sync
    m_outcome = outcome;
    // The old timer is cancelled before a new sync schedules its own under the same name; the
    // other way round, the new sync would lose its time limit.
    CancelInvoke("NoAnswer");
    if (m_again) {
        m_again = false;
        GetUserDataFromAWS();
    }
}

void DataBaseManager::removeFBSyncLoading()
{
    // Back is pressed only if the waiting screen is on top; otherwise it would close whatever
    // screen the player has open.
    if (auto* stack = StackManager::Instance(); stack && stack->PeekScreenName() == "P_facebookSync")
        stack->OnBackButtonPressed(true);
    // Set even when no such screen was open, since SyncWaitOver() reports this flag and not the
    // state of the screen.
    removedFBSyncLoading = true;
}

void DataBaseManager::ShowOverlay()
{
    if (m_overlay)
        return;
    auto* stack = StackManager::Instance();
    GameObject* canvas = stack ? stack->UICanvas() : nullptr;
    // Without a UI canvas the sync simply goes on unseen; nothing in its course depends on the
    // overlay.
    if (!canvas)
        return;
    GameObject* overlay = Templates::Instantiate("FacebookSync", canvas, &Owner().GetScene());
    if (!overlay)
        return;
    overlay->SetName("FacebookSync");
    RectOf(*overlay).SetLocalScale({ 1, 1, 1 });
    // One full turn every 1.2 s, repeated without end; the linear ease keeps the speed even where
    // one turn meets the next.
    if (GameObject* arrows = overlay->Find("RoundCircle/Sync-Continue/Icon"))
        TweenTo(RectOf(*arrows), "rotation", -360.0f, 1.2f).SetEase(Ease::Linear).SetLoops(-1);
    m_overlay = overlay;
}

void DataBaseManager::DestroySync()
{
    if (GameObject* overlay = m_overlay.Get())
        overlay->Destroy();
    // Emptied so that ShowOverlay can make a new one. Several paths call this for the same
    // overlay, and the later calls find nothing to do.
    m_overlay = nullptr;
}

void DataBaseManager::synCompletd()
{
    StartRoutine("synCompletd", [](DataBaseManager& self) -> Routine {
        co_await Wait::Seconds(3);
        // Looked up only after the wait: Completion starts this routine before OnProfilePage shows
        // the overlay, and a different path may have removed it by now.
        if (GameObject* overlay = self.m_overlay.Get()) {
            if (GameObject* busy = overlay->Find("RoundCircle/Sync-Continue"))
                busy->SetActive(false);
            if (GameObject* done = overlay->Find("RoundCircle/SyncDone"))
                done->SetActive(true);
        }
        co_await Wait::Seconds(2);
        self.DestroySync();
    }(*this));
}

void DataBaseManager::FillConstantsData(const std::vector<TableItem>& rows) { ApplyConstants(rows, "ConstantValue", Constants_()); }

void DataBaseManager::FillDynamicSaleConstantData(const std::vector<TableItem>& rows) { ApplyConstants(rows, "Value", SaleConstants()); }

void DataBaseManager::CheckForGameUpdate(const std::optional<std::string>& retrievedVersion)
{
    if (!retrievedVersion)
        return;
    const auto server = Version::Parse(*retrievedVersion);
    const auto app = Version::Parse(Locator::Get<AppServices>().Version());
    if (!server || !app) {
        Log::Warning("update check: \"", *retrievedVersion, "\" or the app's version is not a version; no update offered");
        return;
    }
    auto* stack = StackManager::Instance();
    // Example: app 1.2.0 and server 1.3.0 open the popup; an equal or older server version does
    // not. If another screen is on top, the offer is dropped, and the next constants read checks
    // again.
    if (Version::Compare(*app, *server) < 0 && stack && stack->PeekScreenName() == "MainMenu")
        stack->SpawnUIScreen("UpdateAvailablePopup", false, true);
}

nlohmann::json DataBaseManager::Dump() const
{
    std::string overlay = "none";
    if (GameObject* shown = m_overlay.Get()) {
        // The done mark is switched on by synCompletd, so "syncing" here describes the picture on
        // screen and can still show after m_running has gone false.
        GameObject* done = shown->Find("RoundCircle/SyncDone");
        overlay = done && done->ActiveSelf() ? "done" : "syncing";
    }
    return { { "syncing", m_running },
             { "lastOutcome", m_outcome },
             { "overlay", overlay },
             { "UserProfileDataInserted", Locator::Get<Settings>().Get(setting::UserProfileDataInserted) },
             { "social", { { "case", SocialCaseName(m_socialCase) }, { "step", m_socialStep }, { "removedFBSyncLoading", removedFBSyncLoading } } } };
}

} // namespace tessivo
