/*
 * Switches a row's stars and reward area for the achievements screen. The star calls go through
 * one lookup from star number and part to a link, which is resolved against the row's owner at
 * each use. Numbers outside 1 to 3 and links that resolve to nothing are skipped, or read as
 * unlit.
 */
#include "profile/scene/AchievementRow.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tessivo {

Link<GameObject>* AchievementRow::StarPart(int n, int part)
{
    // Columns are 0 lit, 1 unlit and 2 burst. Only n is range checked, so callers must pass a part
    // from 0 to 2.
    Link<GameObject>* parts[kStars][3] = {
        { &m_star1On, &m_star1Off, &m_star1Fx }, { &m_star2On, &m_star2Off, &m_star2Fx }, { &m_star3On, &m_star3Off, &m_star3Fx }
    };
    return n >= 1 && n <= kStars ? parts[n - 1][part] : nullptr;
}

void AchievementRow::SetStar(int n, bool lit)
{
    // Stops before part 2, so the burst is left alone; with lit true, part 0 goes on and part 1
    // off.
    for (int part = 0; part < 2; ++part)
        if (Link<GameObject>* link = StarPart(n, part))
            if (GameObject* object = link->Get(Owner()))
                object->SetActive(lit == (part == 0));
}

void AchievementRow::LightStar(int n) { SetStar(n, true); }

void AchievementRow::LightStars(int count)
{
    for (int n = 1; n <= kStars; ++n)
        SetStar(n, n <= count);
}

bool AchievementRow::StarLit(int n)
{
    Link<GameObject>* on = StarPart(n, 0);
    GameObject* object = on ? on->Get(Owner()) : nullptr;
    // Asks for the object's own flag, so a lit star still counts while the row is hidden.
    return object && object->ActiveSelf();
}

GameObject* AchievementRow::StarEffect(int n)
{
    Link<GameObject>* fx = StarPart(n, 2);
    return fx ? fx->Get(Owner()) : nullptr;
}

void AchievementRow::ShowCollect(bool collect)
{
    if (GameObject* caption = RewardCaption())
        caption->SetActive(!collect);
    if (Button* button = Collect())
        button->Owner().SetActive(collect);
}

const PropertyTable& AchievementRow::Properties()
{
    using P = PropertyOf<AchievementRow>;
    using R = AchievementRow;
    static const PropertyTable table {
        P::Path("star1On", &R::m_star1On), P::Path("star1Off", &R::m_star1Off), P::Path("star1Fx", &R::m_star1Fx),
        P::Path("star2On", &R::m_star2On), P::Path("star2Off", &R::m_star2Off), P::Path("star2Fx", &R::m_star2Fx),
        P::Path("star3On", &R::m_star3On), P::Path("star3Off", &R::m_star3Off), P::Path("star3Fx", &R::m_star3Fx),
        P::Path("title", &R::m_title), P::Path("desc", &R::m_desc), P::Path("line", &R::m_line), P::Path("score", &R::m_score),
        P::Path("bar", &R::m_bar), P::Path("barFill", &R::m_barFill), P::Path("reward", &R::m_reward),
        P::Path("rewardValue", &R::m_rewardValue), P::Path("rewardCaption", &R::m_rewardCaption), P::Path("collect", &R::m_collect),
        P::Path("collectPress", &R::m_collectPress), P::Path("checkmark", &R::m_checkmark), P::Path("checkParticles", &R::m_checkParticles),
    };
    return table;
}

} // namespace tessivo
