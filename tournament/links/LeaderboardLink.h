#pragma once

#include "core/Event.h"

namespace tessivo {

// The running tournament as the home screen sees it, with the events the
// leaderboard controller raises. Without a controller there is no tournament.
class LeaderboardLink {
protected:
    static inline Event<> s_tournamentStart;
    static inline Event<> s_tournamentClose;

public:
    virtual ~LeaderboardLink() = default;

    // After each complete leaderboard fetch while the tournament runs.
    static inline Sink<> OnTournamentStart { s_tournamentStart };
    // The countdown ended or a cloud sync closed the tournament.
    static inline Sink<> OnTournamentCloseEvent { s_tournamentClose };

    virtual bool IsTournamentstart() const = 0;
    virtual bool IsLeaderBoardFetch() const = 0;
    virtual bool IsTournamentComplete() const = 0;
    virtual bool HasLeaderboardRows() const = 0;
    // Seconds left of the running tournament.
    virtual double TournamentRemainingTime() const = 0;
    // The result screen of a finished tournament, while the menu is on top.
    virtual void RewardPopupCalling() = 0;
    virtual void OpenCompeteWithOther() = 0;
};

class RecordingLeaderboardLink : public LeaderboardLink {
public:
    bool IsTournamentstart() const override { return started; }
    bool IsLeaderBoardFetch() const override { return fetched; }
    bool IsTournamentComplete() const override { return complete; }
    bool HasLeaderboardRows() const override { return rows; }
    double TournamentRemainingTime() const override { return remaining; }
    void RewardPopupCalling() override { ++rewardPopupCalls; }
    void OpenCompeteWithOther() override { ++competeCalls; }

    static void RaiseStart() { s_tournamentStart.Invoke(); }
    static void RaiseClose() { s_tournamentClose.Invoke(); }

    bool started = true, fetched = true, complete = false, rows = true;
    double remaining = 3600;
    int rewardPopupCalls = 0, competeCalls = 0;
};

} // namespace tessivo
