/*
 * Finds a tournament for the player, joins it, keeps its leaderboard up to date and opens the
 * result screen at the end. A poll starts a discovery step: it looks up the remembered slot row or
 * scans the tournament table, and then re-enters or joins. Both lead to getLeaderBoardList, whose
 * complete answer goes to Fetched, which stops the poll and starts the refresh. The gateway
 * answers later, so two counters guard the state: m_step marks the discovery step still valid, and
 * m_fetchEpoch the slot a fetch was made for.
 */
#include "tournament/scene/LeaderboardController.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "online/AWSManager.h"
#include "online/IfAlive.h"
#include "platform/driver/DumpRegistry.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"
#include "services/IpAddressManager.h"
#include "services/RemoteConfig.h"
#include "shell/StackManager.h"
#include "tournament/scene/TournamentTimerController.h"

#include <algorithm>
#include <charconv>

namespace tessivo {

namespace {

using Rules = TournamentRules::JoinCheck;
using WriteOutcome = AWSManager::WriteOutcome;

// These names identify delayed calls. Scheduling, cancelling and the state dump must use the same
// one.
constexpr const char* kPoll = "checkForTournament";
constexpr const char* kRefresh = "LeaderboardReferesh";
constexpr const char* kStepTimeout = "DiscoveryStepTimeout";
// A step none of whose answers came in this long is given up (the gateway drops requests silently while offline).
constexpr double kStepGiveUpSeconds = 60;

constexpr const char* kSquareBest = "Tournament_SqureScore";
constexpr const char* kHexaBest = "Tournament_HexaScore";

// Accepts the text just when all of it is a number: "12" gives 12, while "12a", " 12" and an empty
// text give nothing, as does a value too large for an int.
std::optional<int> WholeNumber(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The avatar's number is its picture's name; the player's own photo and the default picture have none.
std::optional<int> AvatarNumber()
{
    UserProfile* profile = UserProfile::Instance();
    if (!profile || profile->playerAvatarImage == "profile")
        return std::nullopt;
    return WholeNumber(profile->playerAvatarImage);
}

} // namespace

LeaderboardController* LeaderboardController::Instance() { return Locator::Find<LeaderboardController>(); }

void LeaderboardController::Awake()
{
    // The first controller wins. A later one destroys its own object and returns before it could
    // register for the two link interfaces.
    if (!Locator::ProvideFirst<LeaderboardController>(this)) {
        Owner().Destroy();
        return;
    }
    Locator::ProvideFirst<LeaderboardLink>(this);
    Locator::ProvideFirst<TournamentLink>(this);
}

void LeaderboardController::OnEnable()
{
    // Discovery waits for the unique id, because the slot lookup and the slot row are keyed by it.
    m_connections.Add(AWSManager::OnAWSUniqueIdFatched, [this](bool success) {
        if (success)
            StartCheckForTournament();
    });
    m_dumpId = DumpRegistry::Add("LeaderboardController", [this] { return Dump(); });
}

void LeaderboardController::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
}

void LeaderboardController::OnDestroy()
{
    // The token goes first: gateway answers are bound to it through IfAlive, and one that is late
    // must not reach a controller being destroyed.
    m_alive.reset();
    Locator::Withdraw<LeaderboardController>(this);
    Locator::Withdraw<LeaderboardLink>(this);
    Locator::Withdraw<TournamentLink>(this);
}

Settings& LeaderboardController::Stored() const { return Locator::Get<Settings>(); }
AWSManager* LeaderboardController::Gateway() const { return AWSManager::Instance(); }

bool LeaderboardController::Online() const
{
    UserProfile* profile = UserProfile::Instance();
    // The profile's answer has priority, and the gateway is asked when there is no profile.
    if (profile)
        return profile->isInternetAvailable();
    AWSManager* gateway = Gateway();
    return gateway && gateway->IsInternetAvailable();
}

TournamentRules::TimePoint LeaderboardController::Now() const
{
    // Server time is preferred, so start and end of a tournament do not depend on the device
    // clock. That clock is the fallback when no IpAddressManager exists.
    if (IpAddressManager* clock = IpAddressManager::Instance())
        return clock->newServerTime();
    return std::chrono::system_clock::now();
}

std::string LeaderboardController::OwnId() const
{
    AWSManager* gateway = Gateway();
    return gateway ? gateway->UniqueId() : std::string();
}

double LeaderboardController::TournamentRemainingTime() const
{
    TournamentTimerController* timer = TournamentTimerController::Instance();
    return timer ? timer->TournamentRemainingTime : 0;
}

bool LeaderboardController::IsTournamentOpen() const
{
    // Without a timer the remaining time is 0, so the tournament counts as closed even when the
    // flags say it is running.
    return m_started && m_fetched && !m_complete && TournamentRemainingTime() > 0;
}

// The result points into m_rewards and becomes invalid when RewardListFill runs again, so callers
// copy the values. It is null for an unknown mode and before the rewards were first filled.
const RewardType* LeaderboardController::RewardFor(const std::string& modeName, int rank) const
{
    for (const auto& detail : m_rewards)
        if (detail.Modename == modeName)
            return TournamentRules::RewardForRank(detail.Rewards, rank);
    return nullptr;
}

// --- Discovery ---

void LeaderboardController::StartCheckForTournament()
{
    // Cancelling first keeps a single chain of polls, however often this is called.
    CancelInvoke(kPoll);
    Invoke(kPoll, kPollFirstSeconds, [this] { PollStep(); });
}

void LeaderboardController::StopCheckForTournament() { CancelInvoke(kPoll); }

// Runs until Fetched or a caller stops it, since every step schedules the next one. A discovery
// that failed is thereby tried again without further handling.
void LeaderboardController::PollStep()
{
    Settings& stored = Stored();
    // Done once per stored settings: a tournament already running gets its bests from the
    // profile's best scores. The flag below is set even when nothing was copied, so a tournament
    // joined later is not filled with scores from before it.
    if (stored.GetInt("IsTournamentRunning") == 1 && stored.GetInt("isTournamentScorePatch") == 0)
        if (UserProfile* profile = UserProfile::Instance()) {
            stored.SetInt(kSquareBest, profile->UserBestScore_Square());
            stored.SetInt(kHexaBest, profile->UserBestScore_Hexa());
        }
    stored.SetInt("isTournamentScorePatch", 1);
    if (Online() && !m_fetched && !m_complete)
        CheckTournament();
    Invoke(kPoll, kPollSeconds, [this] { PollStep(); });
}

// Step 0 means that no discovery is under way, so it never matches, not even an answer that
// carries 0.
bool LeaderboardController::StepCurrent(std::uint64_t step) const { return step != 0 && step == m_step; }

// Each path that ends a discovery has to come through here. Otherwise m_step stays set and
// CheckTournament refuses new steps until the timeout clears it.
void LeaderboardController::DiscoveryDone()
{
    m_step = 0;
    CancelInvoke(kStepTimeout);
}

void LeaderboardController::CheckTournament()
{
    if (!Online() || !Gateway())
        return;
    if (m_step != 0) {
        Log::Info("Tournament: a discovery step is under way, this one is left out");
        return;
    }
    // m_steps just counts up, so numbers are not reused. If step 3 is given up and step 4 started,
    // a late answer carrying 3 fails StepCurrent and is ignored.
    m_step = ++m_steps;
    // The number is compared again so that this call can end only the step it was made for.
    Invoke(kStepTimeout, kStepGiveUpSeconds, [this, step = m_step] {
        if (m_step == step)
            m_step = 0;
    });
    // With no tournament remembered the table is scanned. Otherwise the stored one is looked up
    // first, as it may still run or have a reward waiting.
    if (Stored().GetInt("IsTournamentRunning") == 0)
        Scan();
    else
        LookUpSlot(m_step, StoredTournament(), true);
}

Tournamentdata LeaderboardController::StoredTournament() const
{
    Tournamentdata t;
    t.TournamentId = Stored().GetString("Tournament_Id", "0");
    t.StartTime = Stored().GetString("Tournament_StartTime", "2020-04-02 06:25:13");
    t.EndTime = Stored().GetString("Tournament_EndTime", "2020-04-02 06:25:13");
    return t;
}

void LeaderboardController::Scan()
{
    // A scan that was given up may have left pages behind, and they must not mix with the new
    // ones.
    m_scanRows.clear();
    // The current step travels with the request. When LookUpSlot comes here after forgetting a
    // tournament, it is still the same step.
    Gateway()->ScanDataFromAWS(TournamentTablename, std::nullopt, std::nullopt,
                               IfAlive(m_alive, [this, step = m_step](std::optional<std::vector<TableItem>> page, bool completed) {
                                   OnScanPage(step, std::move(page), completed);
                               }));
}

void LeaderboardController::OnScanPage(std::uint64_t step, std::optional<std::vector<TableItem>> page, bool completed)
{
    if (!StepCurrent(step))
        return;
    // No page means the read failed. The step ends and a later poll starts over.
    if (!page) {
        Log::Warning("Tournament: the tournament table could not be read");
        return DiscoveryDone();
    }
    // Every page counts: a running tournament may sit on any of them.
    m_scanRows.insert(m_scanRows.end(), page->begin(), page->end());
    if (!completed)
        return;
    std::vector<Tournamentdata> tournaments;
    for (const auto& row : m_scanRows)
        tournaments.push_back(TournamentRules::ReadTournament(row));
    m_scanRows.clear();
    const auto running = TournamentRules::RunningTournament(tournaments, Now());
    if (!running)
        return DiscoveryDone();
    // This refers into the local vector. LookUpSlot copies the tournament into its callback, so it
    // may outlive this function.
    const Tournamentdata& t = tournaments[*running];
    Settings& stored = Stored();
    // The three values are written as one batch because they describe one tournament.
    // IsTournamentRunning is not set here but in Joined or ReEnter, so if the discovery ends
    // before that the next poll scans again.
    stored.BeginBatch();
    stored.SetString("Tournament_Id", t.TournamentId);
    stored.SetString("Tournament_StartTime", t.StartTime);
    stored.SetString("Tournament_EndTime", t.EndTime);
    stored.EndBatch();
    LookUpSlot(step, t, false);
}

// Asks for the player's own row in this tournament. A row found leads to ReEnter. No row means a
// new scan if the tournament was the remembered one, and a join if it came from a scan.
void LeaderboardController::LookUpSlot(std::uint64_t step, const Tournamentdata& tournament, bool remembered)
{
    AWSManager* gateway = Gateway();
    if (!gateway)
        return DiscoveryDone();
    // The answer may come in several pages through the same callback, so the rows are gathered in
    // shared storage that lives as long as the callback does.
    auto rows = std::make_shared<std::vector<TableItem>>();
    gateway->QueryDataFromAWS(
        SlotTableName,
        { { "Unique_Id", gateway->UniqueId(), DataType::String, conditionExpression::Equals },
          { "Tournament_Id", tournament.TournamentId, DataType::String, conditionExpression::Equals } },
        std::nullopt, std::nullopt, true, -1, std::nullopt, std::nullopt,
        IfAlive(m_alive, [this, step, tournament, remembered, rows](std::optional<std::vector<TableItem>> page, bool completed) {
            if (!StepCurrent(step))
                return;
            if (!page) {
                Log::Warning("Tournament: the slot row of '", tournament.TournamentId, "' could not be read");
                return DiscoveryDone();
            }
            rows->insert(rows->end(), page->begin(), page->end());
            if (!completed)
                return;
            if (!rows->empty()) {
                ReEnter(TournamentRules::FoldSlotRows(*rows));
                return DiscoveryDone();
            }
            if (remembered) {
                // The remembered tournament holds no row of ours (any more): forget it and look for a running one.
                Log::Info("Tournament: no slot row in the remembered tournament '", tournament.TournamentId, "', it is forgotten");
                // The reset also sets IsTournamentRunning to 0 and deletes the stored id, but
                // leaves m_step alone, so the scan goes on within this step.
                ResetTournamentdata();
                return Scan();
            }
            Join(step, tournament);
        }));
}

void LeaderboardController::Join(std::uint64_t step, const Tournamentdata& tournament)
{
    // Just Open goes on to the reservation. The other outcomes end the step without writing to the
    // server.
    switch (TournamentRules::CheckJoin(tournament, Now())) {
    case Rules::Open:
        break;
    case Rules::Closing:
        return DiscoveryDone();
    case Rules::Full:
        Log::Info("Tournament '", tournament.TournamentId, "' is full");
        return DiscoveryDone();
    case Rules::BadTime:
        Log::Warning("Tournament '", tournament.TournamentId, "': its end is not a time, not joined");
        return DiscoveryDone();
    }
    // The place is reserved first: the count goes up only while below the limit, and its new value numbers the player.
    AWSManager::WriteOptions options;
    // The server checks and counts in one operation. With a limit of 100 and a count of 99, two
    // players may ask at once: one raises it to 100, the other gets ConditionFailed and takes no
    // place.
    options.condition.compare.push_back({ "UserCount", std::to_string(tournament.UserLimit), DataType::Number, conditionExpression::LessThen });
    options.returnNew = true;
    Gateway()->UpdateRow(TournamentTablename, AWSManager::FixedKeys({ { "Tournament_Id", tournament.TournamentId, DataType::String } }),
                         { { "UserCount", "1", DataType::Number } }, UpdateExpressionType::ADD, options,
                         IfAlive(m_alive, [this, step, tournament](const AWSManager::WriteResult& result) {
                             if (result.outcome != WriteOutcome::Done) {
                                 if (result.outcome == WriteOutcome::ConditionFailed)
                                     Log::Info("Tournament '", tournament.TournamentId, "' filled up meanwhile");
                                 // A late failure must not end a newer step. A success below is
                                 // carried on without this check, because the place is already
                                 // reserved on the server.
                                 if (StepCurrent(step))
                                     DiscoveryDone();
                                 return;
                             }
                             m_userCountRaised = true;
                             const auto count = TournamentRules::ReadTournament(result.attributes).UserCount;
                             // The count includes this player, so anything below 1 means it was
                             // not returned, and no slot can be derived from it.
                             if (count < 1) {
                                 Log::Warning("Tournament '", tournament.TournamentId, "': the raised count did not come back");
                                 return DiscoveryDone();
                             }
                             // The new count less one is the player's position counted from 0: the
                             // first player passes 0, the 41st passes 40. SlotNumber turns it into
                             // a slot with the help of the slot limit.
                             PutSlotRow(step, tournament, TournamentRules::SlotNumber(count - 1, tournament.SlotLimit));
                         }));
}

void LeaderboardController::PutSlotRow(std::uint64_t step, const Tournamentdata& tournament, int slot)
{
    AWSManager* gateway = Gateway();
    if (!gateway)
        return DiscoveryDone();
    int avatar = 0;
    // A picture with a number keeps it. For a photo or a default picture a number from 0 to 14 is
    // drawn, from the app's Random if there is one and otherwise from a local one.
    if (auto number = AvatarNumber())
        avatar = *number;
    else
        avatar = [] {
            static Random fallback;
            Random* random = Locator::Find<Random>();
            return (random ? *random : fallback).RangeInclusive(0, 14);
        }();
    // The name stays empty when no profile data is there; the join goes on all the same.
    std::string name;
    if (UserProfile* profile = UserProfile::Instance(); profile && profile->_UserProfileData)
        name = TournamentRules::DisplayName(profile->_UserProfileData->_UserNickName, profile->_UserProfileData->_UserName);
    // A new entrant starts from nothing: games before the tournament do not count.
    std::vector<AttributeField> row {
        { "Unique_Id", gateway->UniqueId(), DataType::String },
        { "Tournament_Id", tournament.TournamentId, DataType::String },
        { "EndTime", tournament.EndTime, DataType::String },
        { "StartTime", tournament.StartTime, DataType::String },
        { "Square_BestScore", "0", DataType::Number },
        { "Hexa_BestScore", "0", DataType::Number },
        { "SlotNo", std::to_string(slot), DataType::Number },
        { "AvtarId", std::to_string(avatar), DataType::Number },
        { "UserName", name, DataType::String },
        { "IsClaim", "0", DataType::Number },
    };
    // The insert passes only if no such row exists yet. Without this condition a second join would
    // overwrite the scores of the first with zeros.
    WriteCondition onlyNew;
    onlyNew.absent = { "Unique_Id" };
    gateway->InsertRow(SlotTableName, std::move(row), onlyNew,
                       IfAlive(m_alive, [this, step, tournament, slot](const AWSManager::WriteResult& result) {
                           if (result.outcome == WriteOutcome::Done)
                               return Joined(tournament, slot);
                           // ConditionFailed is no error here: the row is looked up once more and
                           // normally ends in ReEnter.
                           if (result.outcome == WriteOutcome::ConditionFailed && StepCurrent(step)) {
                               // Our row is there already (a join of another run): take it up as it is.
                               auto again = tournament;
                               again.UserLimit = 0; // never joined a second time
                               return LookUpSlot(step, again, false);
                           }
                           if (StepCurrent(step))
                               DiscoveryDone();
                       }));
}

// Makes the new slot row the current tournament, in the settings as well as in the members. The
// list itself is still missing, so m_fetched is left for Fetched to set.
void LeaderboardController::Joined(const Tournamentdata& tournament, int slot)
{
    Settings& stored = Stored();
    stored.BeginBatch();
    stored.SetInt("IsTournamentRunning", 1);
    stored.SetInt("LeaderBoardTournamentOver", 0);
    stored.SetInt("SlotNo", slot);
    // The stored bests start at 0 like the row just inserted, so that Fetched does not send an
    // older score to the server.
    stored.SetInt(kSquareBest, 0);
    stored.SetInt(kHexaBest, 0);
    stored.SetInt("IsRewardAvailabe", 1);
    stored.SetInt("IsTournamentBadge", 1);
    stored.EndBatch();
    m_started = true;
    m_complete = false;
    m_tournamentId = tournament.TournamentId;
    m_slotNumber = slot;
    m_startTime = tournament.StartTime;
    // Raised before the fetch below, which remembers the new value. Fetches for an earlier slot
    // still on their way no longer match.
    ++m_fetchEpoch;
    if (TournamentTimerController* timer = TournamentTimerController::Instance()) {
        // An end that cannot be read counts as no time left.
        timer->TournamentRemainingTime = TournamentRules::SecondsUntil(tournament.EndTime, Now()).value_or(0);
        timer->StartTimer();
    }
    Log::Info("Tournament '", m_tournamentId, "' joined in slot ", slot);
    getLeaderBoardList();
    DiscoveryDone();
}

// Takes up a row found on the server. A claimed one is dropped, a running one restores flags,
// timer and bests, and one whose time is up leads to the result if its reward is still open.
void LeaderboardController::ReEnter(const TournamentSlotData& slot)
{
    const auto left = TournamentRules::SecondsUntil(slot.EndTime, Now());
    if (!left)
        Log::Warning("Tournament '", slot.TournamentId, "': the slot row's end is not a time; taken as over");
    // A claimed row has nothing left to give. The reset sets IsTournamentRunning to 0, so the next
    // poll looks for a new tournament.
    if (slot.IsClaim != 0) {
        ResetTournamentdata();
        return;
    }
    m_slotNumber = slot.SlotNo;
    m_startTime = slot.StartTime;
    m_tournamentId = slot.TournamentId;
    ++m_fetchEpoch;
    Settings& stored = Stored();
    // An unreadable end counts as 0 seconds left and takes the path of an ended tournament. This
    // also guarantees that *left has a value inside the branch.
    if (left.value_or(0) > 0) {
        m_started = true;
        stored.BeginBatch();
        stored.SetInt("IsTournamentRunning", 1);
        stored.SetInt("LeaderBoardTournamentOver", 0);
        stored.SetInt("IsRewardAvailabe", 1);
        stored.EndBatch();
        if (TournamentTimerController* timer = TournamentTimerController::Instance()) {
            timer->TournamentRemainingTime = *left;
            timer->StartTimer();
        }
        // The larger of the row and the stored best stands.
        for (const auto& [key, value, hexa] : { std::tuple { kSquareBest, slot.Square_BestScore, false },
                                                std::tuple { kHexaBest, slot.Hexa_BestScore, true } })
            if (stored.GetInt(key) < value) {
                // With 120 stored and 150 in the row, 150 is stored and the profile is told. With
                // 200 stored nothing changes here, and Fetched later sends the 200 to the server.
                stored.SetInt(key, value);
                if (UserProfile* profile = UserProfile::Instance(); profile && profile->_UserProfileData)
                    profile->_UserProfileData->UpdateUserBestScore(hexa);
            }
        getLeaderBoardList();
        return;
    }
    // The flag is set to 1 on joining and cleared when the result has been dealt with, so an ended
    // tournament is not presented twice.
    if (stored.GetInt("IsRewardAvailabe") != 1)
        return;
    // Set before the fetch, so that Fetched treats the rows as final and goes on to the ranking.
    m_complete = true;
    getLeaderBoardList();
}

void LeaderboardController::ResetTournamentdata()
{
    // Tournament id, rows and ranking are left as they are. The result screens call
    // ClaimRewardUpdate after this, and SendSlotUpdate still needs m_tournamentId for the key of
    // the row.
    m_started = m_fetched = m_complete = m_rankingFilled = false;
    Settings& stored = Stored();
    stored.BeginBatch();
    for (const char* key : { kHexaBest, kSquareBest, "Tournament_Id", "Tournament_StartTime", "Tournament_EndTime" })
        stored.Delete(key);
    stored.SetInt("IsTournamentRunning", 0);
    stored.EndBatch();
    // Slot 0 means no slot, and getLeaderBoardList returns at once while it is set.
    m_slotNumber = 0;
    // A dropped tournament neither refreshes nor closes later.
    ++m_fetchEpoch;
    CancelInvoke(kRefresh);
    if (TournamentTimerController* timer = TournamentTimerController::Instance())
        timer->StopTimer();
}

// --- Leaderboard ---

void LeaderboardController::RewardListFill()
{
    const RemoteConfig* remote = Locator::Find<RemoteConfig>();
    // Without a remote config the built-in values apply, so there is always a text to parse for
    // both boards.
    const RemoteConfigData values = remote ? remote->remoteConfigData() : RemoteConfigData::BuiltIn();
    // Cleared first because the entries are appended, and RewardFor stops at the first one of a
    // mode.
    m_rewards.clear();
    m_rewards.push_back({ TournamentMode::Square, TournamentRules::ParseRewards(values.leaderboard_square_reward) });
    m_rewards.push_back({ TournamentMode::Hexa, TournamentRules::ParseRewards(values.leaderboard_hexa_reward) });
}

void LeaderboardController::getLeaderBoardList()
{
    if (m_rewards.empty())
        RewardListFill();
    AWSManager* gateway = Gateway();
    // Slot 0 is the state after a reset. The rewards above are filled even then.
    if (!gateway || m_slotNumber == 0)
        return;
    // Each fetch gathers its own pages; only a whole one for the slot still held replaces the list.
    auto rows = std::make_shared<std::vector<LeaderboardData>>();
    // A slot is identified by its number together with the tournament's start time, since slot
    // numbers repeat from one tournament to the next.
    gateway->QueryDataFromAWS(
        SlotTableName,
        { { "SlotNo", std::to_string(m_slotNumber), DataType::Number, conditionExpression::Equals },
          { "StartTime", m_startTime, DataType::String, conditionExpression::Equals } },
        std::nullopt, std::string(SlotIndex), true, 100, std::nullopt, std::string(FetchPurpose),
        IfAlive(m_alive, [this, rows, epoch = m_fetchEpoch](std::optional<std::vector<TableItem>> page, bool completed) {
            // The rows shown so far stay in place when a page fails; the pages gathered for this
            // fetch are dropped with the callback.
            if (!page) {
                Log::Warning("Tournament: the leaderboard could not be fetched");
                return;
            }
            for (const auto& row : *page)
                rows->push_back(TournamentRules::ReadLeaderboardRow(row));
            // The epoch was copied when the fetch began. If it was 4 then and a reset has made it
            // 5, the rows belong to a dropped tournament and are discarded.
            if (completed && epoch == m_fetchEpoch)
                Fetched(*rows);
        }));
}

// Takes over a complete list, brings the player's row and the stored bests into line and then
// drives what follows: refresh and start event while the tournament runs, ranking once it is
// complete.
void LeaderboardController::Fetched(const std::vector<LeaderboardData>& rows)
{
    m_rows = rows;
    const std::string own = OwnId();
    std::vector<AttributeField> behind;
    Settings& stored = Stored();
    for (auto& row : m_rows) {
        if (own.empty() || row.UniqueId != own)
            continue;
        for (const auto& [key, score, name, hexa] : { std::tuple { kSquareBest, &row.Square_BestScore, "Square_BestScore", false },
                                                      std::tuple { kHexaBest, &row.Hexa_BestScore, "Hexa_BestScore", true } }) {
            const int best = stored.GetInt(key);
            // With 300 stored and 250 in the row, the row shows 300 and the value is queued for
            // sending. After the end this is left out, because the final ranking goes by the
            // server's numbers.
            if (*score < best && !m_complete) {
                // The server missed a write: the row shows the best and the next write carries it.
                *score = best;
                behind.push_back({ name, std::to_string(best), DataType::Number });
            } else if (best < *score) {
                // The other direction: the server knows a higher score, perhaps from another
                // device, so the stored best is raised and the profile told.
                stored.SetInt(key, *score);
                if (UserProfile* profile = UserProfile::Instance(); profile && profile->_UserProfileData)
                    profile->_UserProfileData->UpdateUserBestScore(hexa);
            }
        }
        // The player has one row in the list, so the search ends with it.
        break;
    }
    m_fetched = true;
    // A list has arrived, so discovery has done its work. The refresh takes over from the poll.
    StopCheckForTournament();
    StartRefresh(kRefreshSeconds);
    if (!m_complete) {
        if (m_started && !behind.empty())
            SendSlotUpdate(std::move(behind));
        // This is raised on every fetch while the tournament runs, refreshes included, so
        // listeners must cope with being called repeatedly.
        RaiseStart();
    }
    if (m_complete)
        OnTournamentComplete();
}

void LeaderboardController::StartRefresh(double seconds)
{
    // A single refresh is pending at a time; a new one replaces the old.
    CancelInvoke(kRefresh);
    Invoke(kRefresh, seconds, [this] { RefreshDue(); });
}

void LeaderboardController::RefreshDue()
{
    if (!Online())
        return StartRefresh(kOfflineRefreshSeconds);
    // The fetch answers later, so the next refresh is scheduled right away. If the fetch fails the
    // chain still goes on, and if it succeeds Fetched starts the interval anew.
    getLeaderBoardList();
    StartRefresh(kRefreshSeconds);
}

// Writes the given fields to the player's row, addressed by unique id and m_tournamentId and not
// by the slot. That is why it still works after a reset, when the slot is 0. The outcome is not
// handed back to the caller.
void LeaderboardController::SendSlotUpdate(std::vector<AttributeField> values)
{
    AWSManager* gateway = Gateway();
    const std::string own = OwnId();
    if (!gateway || own.empty())
        return;
    // Only the row the join put is changed: an update never makes a row of its own.
    AWSManager::WriteOptions options;
    options.condition.compare.push_back({ "Unique_Id", own, DataType::String, conditionExpression::Equals });
    gateway->UpdateRow(SlotTableName,
                       AWSManager::FixedKeys({ { "Unique_Id", own, DataType::String }, { "Tournament_Id", m_tournamentId, DataType::String } }),
                       std::move(values), UpdateExpressionType::SET, options, [](const AWSManager::WriteResult& result) {
                           if (result.outcome == WriteOutcome::ConditionFailed)
                               Log::Info("Tournament: no slot row to update");
                       });
}

void LeaderboardController::UpdateUserBestScoreEntry()
{
    // Scores count from the first fetched list until the end; a best raised outside that time
    // stays in the settings and is not sent from here.
    if (!m_started || !m_fetched || m_complete)
        return;
    if (m_rows.empty()) {
        Log::Error("leaderboardDataList list empty");
        return;
    }
    const std::string own = OwnId();
    auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const LeaderboardData& r) { return r.UniqueId == own; });
    if (own.empty() || row == m_rows.end())
        return;
    std::vector<AttributeField> values;
    Settings& stored = Stored();
    // The local row is raised first, so the list shows the score without waiting for the server. A
    // second call with the same best finds nothing higher and sends nothing.
    if (row->Square_BestScore < stored.GetInt(kSquareBest)) {
        row->Square_BestScore = stored.GetInt(kSquareBest);
        values.push_back({ "Square_BestScore", std::to_string(row->Square_BestScore), DataType::Number });
    }
    if (row->Hexa_BestScore < stored.GetInt(kHexaBest)) {
        row->Hexa_BestScore = stored.GetInt(kHexaBest);
        values.push_back({ "Hexa_BestScore", std::to_string(row->Hexa_BestScore), DataType::Number });
    }
    if (!values.empty())
        SendSlotUpdate(std::move(values));
}

void LeaderboardController::UdateUsername(const std::string& username)
{
    // Unlike the scores, name and avatar may still change after the tournament is complete, since
    // they do not affect the ranking.
    if (!m_started || !m_fetched)
        return;
    const std::string own = OwnId();
    for (auto& row : m_rows)
        if (row.UniqueId == own)
            row.UserName = username;
    SendSlotUpdate({ { "UserName", username, DataType::String } });
}

void LeaderboardController::UpdateAvtarId()
{
    if (!m_started || !m_fetched)
        return;
    // A picture without a number becomes avatar 1 here, whereas joining draws a random one.
    const int avatar = AvatarNumber().value_or(1);
    const std::string own = OwnId();
    for (auto& row : m_rows)
        if (row.UniqueId == own)
            row.AvtarId = avatar;
    SendSlotUpdate({ { "AvtarId", std::to_string(avatar), DataType::Number } });
}

void LeaderboardController::TournamentClose()
{
    // The flag precedes the fetch: when the rows arrive, Fetched sees a complete tournament and
    // has the final ranking worked out.
    m_complete = true;
    RaiseClose();
    getLeaderBoardList();
}

void LeaderboardController::TournamentCloseFromSync()
{
    // Listeners hear of the close while the flags still describe the old tournament; the reset
    // then clears them.
    RaiseClose();
    ResetTournamentdata();
    // The new search starts after a pause and runs a single discovery directly, apart from the
    // poll.
    Invoke("CheckTournament", kCheckAfterSyncSeconds, [this] { CheckTournament(); });
}

void LeaderboardController::OnTournamentComplete()
{
    // The server's rows decide: a game after the end changes nothing.
    m_ranking = TournamentRules::FinalRanking(m_rows, OwnId());
    // Needed besides the list itself, because an empty ranking is a valid result: the player has
    // no place on either board.
    m_rankingFilled = true;
    RewardPopupCalling();
}

void LeaderboardController::RewardPopupCalling()
{
    if (!m_complete)
        return;
    StackManager* stack = StackManager::Instance();
    // The result opens over the main menu and nowhere else. On another screen nothing happens, and
    // the ranking is kept for the next call.
    if (!stack || stack->PeekScreenName() != "MainMenu")
        return;
    // The fetch comes back here through Fetched and OnTournamentComplete, with the ranking then
    // filled.
    if (!m_rankingFilled)
        return getLeaderBoardList();
    // The number of ranked boards picks the screen: none, exactly one, or more.
    const char* screen = m_ranking.empty() ? "LeaderBoardTournamentOver"
        : m_ranking.size() == 1           ? "Congratulation_Leaderboard"
                                          : "Congratulation_MultiRankLeaderboard";
    stack->SpawnUIScreen(screen, false, true);
}

void LeaderboardController::ClaimRewardUpdate()
{
    // A row marked this way is dropped by ReEnter if it is found again, so the reward is not
    // offered twice.
    SendSlotUpdate({ { "IsClaim", "1", DataType::Number } });
    // Polling was stopped when the list arrived, so it has to be started again to find the next
    // tournament.
    Invoke("StartCheckForTournament", kRecheckAfterClaimSeconds, [this] { StartCheckForTournament(); });
}

void LeaderboardController::OpenCompeteWithOther()
{
    if (!m_started || !m_fetched || m_complete)
        return;
    StackManager* stack = StackManager::Instance();
    if (!stack)
        return;
    const std::string top = stack->PeekScreenName();
    // This is the screen also used for an end without ranking. As the tournament is not complete
    // here, it shows its invitation face.
    if (top == "MainMenu" || top == "EpisodeScreen")
        stack->SpawnUIScreen("LeaderBoardTournamentOver", false, true);
}

void LeaderboardController::RaiseStart()
{
    if (s_tournamentStart.HasListeners())
        s_tournamentStart.Invoke();
}

void LeaderboardController::RaiseClose()
{
    if (s_tournamentClose.HasListeners())
        s_tournamentClose.Invoke();
}

// Puts the controller straight into a given state without asking the gateway. Timer and settings
// are not touched, and the start event is raised only for a tournament that is running and has its
// list.
void LeaderboardController::ApplyPreset(const Preset& preset)
{
    m_tournamentId = preset.tournamentId;
    m_slotNumber = preset.slotNumber;
    m_startTime = preset.startTime;
    m_started = preset.started;
    m_fetched = preset.fetched;
    m_complete = preset.complete;
    m_rankingFilled = preset.rankingFilled;
    m_rows = preset.rows;
    m_ranking = preset.ranking;
    if (m_rewards.empty())
        RewardListFill();
    if (m_started && m_fetched && !m_complete)
        RaiseStart();
}

nlohmann::json LeaderboardController::Dump() const
{
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : m_rows)
        rows.push_back({ { "id", row.UniqueId }, { "name", row.UserName }, { "square", row.Square_BestScore }, { "hexa", row.Hexa_BestScore },
                         { "avatar", row.AvtarId } });
    nlohmann::json ranking = nlohmann::json::array();
    for (const auto& rank : m_ranking)
        ranking.push_back({ { "mode", rank.Modename }, { "rank", rank.Rank } });
    // The remaining time comes from the timer, and the last two entries tell which of the two
    // repeating calls is currently scheduled.
    return { { "started", m_started }, { "fetched", m_fetched }, { "complete", m_complete }, { "rankingFilled", m_rankingFilled },
             { "tournament", m_tournamentId }, { "slot", m_slotNumber }, { "startTime", m_startTime }, { "rows", rows },
             { "ranking", ranking }, { "timeLeft", TournamentRemainingTime() }, { "polling", IsInvoking(kPoll) },
             { "refreshing", IsInvoking(kRefresh) } };
}

} // namespace tessivo
