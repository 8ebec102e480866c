#pragma once

#include "core/Event.h"
#include "core/Handle.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "profile/Achievements.h"
#include "shell/ScreenBase.h"

#include <string>
#include <vector>

namespace tessivo {

class AchievementRow;

// The screen "AchievementScreen": one row per shown achievement of the store,
// with its stars, the current tier's description, progress and reward, and the
// collect button or the completed mark. A collect records the tier at once and
// opens "AchievementCollectVideo"; when that closes, the row animates on to the
// next tier or to its completed state.
class AchievementScreen final : public ScreenBase {
public:
    AchievementScreen();

    // The reward popup closed.
    void OnReawrdVideoScreenBack(bool isGotReward);
    void OnCloseButtonPressed() { Run("OnCloseButton"); }

    int coinRemain = 0; // the reward of the row being collected
    std::string Star_Sound = "star";
    std::string Green_Check_mark = "checkmark";

    static const PropertyTable& Properties();

protected:
    void Start() override;
    void OnDisable() override;

private:
    void BuildRows();
    void ShowTier(AchievementRow& row, const Achievements& achievement, int tier);
    void OnCollect(AchievementRow& row);
    void callAchievementCollectVideo();
    void scrollSet();
    void SetScrolling(bool on);
    Routine OnAchievementCollectAnim(int id, Ref<AchievementRow> row, int targetID);
    std::vector<Achievements>* Details() const;
    static int PositionOf(const GameObject& row);

    Link<GameObject> m_achTemplate;
    Link<ScrollRect> m_scrollRect;
    Ref<AchievementRow> CurrentContent;
};

} // namespace tessivo
