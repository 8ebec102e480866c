#pragma once

#include <string>
#include <vector>

namespace tessivo {

// What the profile asks of the running tournament. Without one (nobody
// provides it on the desktop today) there is nothing to update.
class TournamentLink {
public:
    virtual ~TournamentLink() = default;
    // The player's name on their own leaderboard row.
    virtual void UdateUsername(const std::string& username) = 0;
    // The stored tournament bests ("Tournament_SqureScore"/"Tournament_HexaScore") were raised.
    virtual void UpdateUserBestScoreEntry() = 0;
    // The current avatar changed: its number goes to the player's own row.
    virtual void UpdateAvtarId() = 0;
    // Another account's cloud row replaced the profile: its tournament is dropped and looked for anew.
    virtual void TournamentCloseFromSync() {}
};

class RecordingTournamentLink : public TournamentLink {
public:
    void UdateUsername(const std::string& username) override { usernames.push_back(username); }
    void UpdateUserBestScoreEntry() override { ++bestScoreEntryUpdates; }
    void UpdateAvtarId() override { ++avatarIdUpdates; }
    void TournamentCloseFromSync() override { ++closedFromSync; }

    std::vector<std::string> usernames;
    int bestScoreEntryUpdates = 0;
    int avatarIdUpdates = 0;
    int closedFromSync = 0;
};

} // namespace tessivo
