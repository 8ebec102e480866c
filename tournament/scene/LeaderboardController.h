#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "online/AttributeField.h"
#include "tournament/links/TournamentLink.h"
#include "tournament/links/LeaderboardLink.h"
#include "tournament/TournamentRecords.h"
#include "tournament/TournamentRules.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class AWSManager;
class Settings;

// The tournament state of the app, for the whole run. It finds the running
// tournament in the tournament table, takes the player into a slot of it (or
// back into the slot they hold), keeps the slot's leaderboard fresh, writes the
// player's scores, name and avatar to their slot row, and at the end ranks the
// player and opens the result screen, whose claim marks the reward taken.
//
// A join reserves its place first: a conditional ADD of 1 to the tournament's
// player count, only while below its limit, returns the player's number and so
// the slot; the slot row is then put only where none exists. One discovery step
// runs at a time.
class LeaderboardController final : public Component, public LeaderboardLink, public TournamentLink {
public:
    static constexpr const char* TournamentTablename = "Tessivo_Tournament";
    static constexpr const char* SlotTableName = "Tessivo_Tournament_Slot";
    static constexpr const char* SlotIndex = "SlotNo-StartTime-index";
    static constexpr const char* FetchPurpose = "LeaderBoardData";

    // The poll's first check comes this long after it starts, then one every kPollSeconds.
    static constexpr double kPollFirstSeconds = 10;
    static constexpr double kPollSeconds = 90;
    static constexpr double kRefreshSeconds = 120;
    static constexpr double kOfflineRefreshSeconds = 60;
    static constexpr double kRecheckAfterClaimSeconds = 10;
    static constexpr double kCheckAfterSyncSeconds = 2;

    // The first one made; a later one destroys its own object.
    static LeaderboardController* Instance();

    // --- State the screens read ---
    const std::string& TournamentId() const { return m_tournamentId; }
    int SlotNumber() const { return m_slotNumber; }
    const std::string& StartTime() const { return m_startTime; }
    bool IsTournamentstart() const override { return m_started; }
    bool IsLeaderBoardFetch() const override { return m_fetched; }
    bool IsTournamentComplete() const override { return m_complete; }
    bool IsRankinglistFill() const { return m_rankingFilled; }
    bool HasLeaderboardRows() const override { return !m_rows.empty(); }
    // The countdown's seconds left (0 without a countdown).
    double TournamentRemainingTime() const override;
    // Open for play: joined, fetched, not complete and time left.
    bool IsTournamentOpen() const;
    // The rows of the player's slot from the last whole fetch, in the table's order.
    const std::vector<LeaderboardData>& leaderboardDataList() const { return m_rows; }
    // The player's final ranks, square first: none, one or two entries.
    const std::vector<TournamentRankDetails>& RankingList() const { return m_ranking; }
    // The rank rewards per mode, square first, read once per run from the remote values.
    const std::vector<TournamentRewardDetail>& RewardDetailsList() const { return m_rewards; }
    // The reward of a rank in a mode ("Classic" or "ClassicFun"); ranks past the
    // table take its fourth entry, else its last. None when the mode has no table.
    const RewardType* RewardFor(const std::string& modeName, int rank) const;
    bool IsUserCountUpdated() const { return m_userCountRaised; }
    // The player's cloud identity, as the rows name it (empty without a gateway).
    std::string OwnId() const;

    // --- Discovery and joining ---
    // (Re)starts the poll: a discovery step after 10 s, then every 90 s, until a fetch completes.
    void StartCheckForTournament();
    void StopCheckForTournament();
    // One discovery step (nothing while one is under way or offline).
    void CheckTournament();
    // Drops the tournament: flags, the stored tournament and its bests, the slot,
    // the refresh and the countdown. The id, the start and the lists are kept.
    void ResetTournamentdata();

    // --- Leaderboard ---
    // Fills the reward list when empty, then fetches the player's slot.
    void getLeaderBoardList();
    // Writes the player's grown tournament bests to their slot row.
    void UpdateUserBestScoreEntry() override;
    void UdateUsername(const std::string& username) override;
    void UpdateAvtarId() override;
    // The countdown reached zero: complete, and one more fetch ranks the player.
    void TournamentClose();
    // Another account's profile replaced this one: drop the tournament, look again in 2 s.
    void TournamentCloseFromSync() override;
    // Opens the result screen when the tournament is complete and the menu is on top.
    void RewardPopupCalling() override;
    // Marks the reward claimed on the slot row; the poll starts again 10 s later.
    void ClaimRewardUpdate();
    void OpenCompeteWithOther() override;
    void RewardListFill();

    // The state as one whole, for tests and screen previews: replaces the flags,
    // rows and ranks without any cloud traffic, and raises OnTournamentStart when
    // started and fetched but not complete.
    struct Preset {
        std::string tournamentId = "preset";
        int slotNumber = 1;
        std::string startTime = "2025-01-01 00:00:00";
        bool started = true, fetched = true, complete = false, rankingFilled = false;
        std::vector<LeaderboardData> rows;
        std::vector<TournamentRankDetails> ranking;
    };
    void ApplyPreset(const Preset& preset);

    // What the driver's dump shows under "LeaderboardController".
    nlohmann::json Dump() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Fetch;
    Settings& Stored() const;
    AWSManager* Gateway() const;
    bool Online() const;
    TournamentRules::TimePoint Now() const;

    void PollStep();
    void DiscoveryDone();
    void Scan();
    void OnScanPage(std::uint64_t step, std::optional<std::vector<nlohmann::json>> page, bool completed);
    Tournamentdata StoredTournament() const;
    void LookUpSlot(std::uint64_t step, const Tournamentdata& tournament, bool remembered);
    void Join(std::uint64_t step, const Tournamentdata& tournament);
    void PutSlotRow(std::uint64_t step, const Tournamentdata& tournament, int slot);
    void Joined(const Tournamentdata& tournament, int slot);
    void ReEnter(const TournamentSlotData& slot);
    void Forget();
    bool StepCurrent(std::uint64_t step) const;

    void Fetched(const std::vector<LeaderboardData>& rows);
    void StartRefresh(double seconds);
    void RefreshDue();
    void OnTournamentComplete();
    void SendSlotUpdate(std::vector<AttributeField> values);
    void RaiseStart();
    void RaiseClose();

    std::string m_tournamentId;
    int m_slotNumber = 0;
    std::string m_startTime;
    bool m_started = false;
    bool m_fetched = false;
    bool m_complete = false;
    bool m_rankingFilled = false;
    std::vector<TournamentRankDetails> m_ranking;
    std::vector<TournamentRewardDetail> m_rewards;
    std::vector<LeaderboardData> m_rows;
    bool m_userCountRaised = false;

    // The discovery step under way (0: none); a result for another one is dropped.
    std::uint64_t m_step = 0;
    std::uint64_t m_steps = 0;
    std::vector<nlohmann::json> m_scanRows;
    // Each fetch is numbered; a reset or a new slot outdates those under way.
    std::uint64_t m_fetchEpoch = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
