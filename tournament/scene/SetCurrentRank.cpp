/*
 * Writes the player's place on one board into the Text component of its own object, once on enable
 * and again on each score event while enabled. Both paths go through SetRank, which settles
 * ModeName first and then uses it to pick the board and the stored score.
 */
#include "tournament/scene/SetCurrentRank.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "profile/UserProfile.h"
#include "tournament/scene/LeaderboardPopup.h"
#include "tournament/scene/LeaderboardTable.h"

namespace tessivo {

const PropertyTable& SetCurrentRank::Properties()
{
    using P = PropertyOf<SetCurrentRank>;
    static const PropertyTable table {
        P::Field("ModeName", &SetCurrentRank::ModeName),
        P::Field("setModeNameFromUserProfile", &SetCurrentRank::setModeNameFromUserProfile),
    };
    return table;
}

void SetCurrentRank::OnEnable()
{
    // Cleared first, so enabling again can't leave two subscriptions writing the same label.
    m_connections.Clear();
    m_connections.Add(LeaderboardPopup::OnScoreUpdateEvent, [this](bool flag) { OnScoreUpdate(flag); });
    SetRank(setModeNameFromUserProfile);
}

void SetCurrentRank::SetRank(bool setModeName)
{
    // Overwrites ModeName, so it has to come before the lookups below; without a profile the
    // square board is taken.
    if (setModeName) {
        const UserProfile* profile = UserProfile::Instance();
        ModeName = profile && profile->thisMode != GameMode::ClassicSquare ? kHexaMode : kSquareMode;
    }
    const LeaderboardSource* source = Locator::Find<LeaderboardSource>();
    const Settings& stored = Locator::Get<Settings>();
    // Stays as it is when no leaderboard source is registered.
    std::string text = "NA";
    if (source)
        text = LeaderboardTable::RankText(source->View(), ModeName, stored.Get(setting::HexaModeUnlocked) == 1,
                                          stored.Get(ModeName == kSquareMode ? setting::TournamentSqureScore : setting::TournamentHexaScore));
    if (auto* label = Owner().GetComponent<Text>())
        label->SetText(text);
}

} // namespace tessivo
