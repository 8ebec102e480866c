#pragma once

#include "core/Event.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"
#include "tournament/scene/LeaderboardView.h"

#include <string>

namespace tessivo {

class GameObject;
class Settings;

// What a ranked board pays, from the board's remote reward table.
struct BoardReward {
    std::string mode;
    int rank = 0;
    int coins = 0;
    int powers = 0; // rotate powers on the square board, bombs on the hexagonal one

    bool Square() const { return mode == kSquareMode; }
};
BoardReward RewardOf(const LeaderboardSource& source, const LeaderboardView::Rank& rank);

// The base of the tournament's result screens: one at a time, and a reward
// that is credited only while the stored "IsRewardAvailabe" is 1, which is
// cleared before anything is credited, so no second trigger pays again.
class TournamentResultScreen : public ScreenBase {
public:
    // Another result screen is open: this one closes at once and pays nothing.
    bool duplicate = false;
    bool credited = false;
    bool videoPaid = false; // the video's extra, once

protected:
    // Every result screen's close button closes it.
    TournamentResultScreen();
    // The share and the video for three times the reward, of the screens that pay.
    void ShareAndVideoActions();
    // False when this is a second screen of the same result.
    bool Claim();
    void Release();
    void CreditOnce(int coins, int rotate, int bomb);
    void Credit(int coins, int rotate, int bomb) const;
    void CloseDuplicate();

    static Settings& Stored();
    static void Show(GameObject* o, bool shown);
    static bool Shown(const GameObject* o);
    static void SetText(GameObject* o, const std::string& text);
    static void SetSprite(GameObject* o, const std::string& sprite);
    static std::string SpriteOf(const GameObject* o);
    static void Block(float seconds);
    // The share sheet with the reward's message and picture.
    static void ShareReward();

private:
    static inline int s_open = 0;
    bool m_counted = false;
};

} // namespace tessivo
