#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tessivo {

// One row of the achievements list, as its template lays it out: three stars
// (lit, unlit, the burst as one is gained), the title and the current tier's
// description with its separator, the progress text and bar with its moving
// highlight, the reward area (amount, caption, collect button and its pressed
// look) and the completed mark with its particles.
class AchievementRow final : public Component {
public:
    static constexpr int kStars = 3;

    // Stars 1..count lit, the others unlit.
    void LightStars(int count);
    void LightStar(int n);
    bool StarLit(int n);
    GameObject* StarEffect(int n);

    Text* Title() { return m_title.Get(Owner()); }
    Text* Desc() { return m_desc.Get(Owner()); }
    GameObject* Line() { return m_line.Get(Owner()); }
    Text* Score() { return m_score.Get(Owner()); }
    Image* Bar() { return m_bar.Get(Owner()); }
    GameObject* BarFill() { return m_barFill.Get(Owner()); }
    GameObject* Reward() { return m_reward.Get(Owner()); }
    Text* RewardValue() { return m_rewardValue.Get(Owner()); }
    GameObject* RewardCaption() { return m_rewardCaption.Get(Owner()); }
    Button* Collect() { return m_collect.Get(Owner()); }
    GameObject* CollectPress() { return m_collectPress.Get(Owner()); }
    GameObject* Checkmark() { return m_checkmark.Get(Owner()); }
    GameObject* CheckParticles() { return m_checkParticles.Get(Owner()); }

    // The collect button shown (true) or the reward caption (false).
    void ShowCollect(bool collect);

    static const PropertyTable& Properties();

private:
    Link<GameObject>* StarPart(int n, int part);
    void SetStar(int n, bool lit);

    Link<GameObject> m_star1On, m_star1Off, m_star1Fx, m_star2On, m_star2Off, m_star2Fx, m_star3On, m_star3Off, m_star3Fx;
    Link<Text> m_title, m_desc, m_score, m_rewardValue;
    Link<GameObject> m_line, m_barFill, m_reward, m_rewardCaption, m_collectPress, m_checkmark, m_checkParticles;
    Link<Image> m_bar;
    Link<Button> m_collect;
};

} // namespace tessivo
