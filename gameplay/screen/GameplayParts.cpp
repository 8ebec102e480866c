#include "gameplay/screen/GameplayParts.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessivo {

// A tray slot's highlight and turn button are its own children, as every slot has them.
GameObject* GameplayParts::slotHighlight(int i)
{
    GameObject* slot = slots(i);
    return slot ? slot->Find("img_highlight") : nullptr;
}

Button* GameplayParts::rotate(int i)
{
    GameObject* slot = slots(i);
    GameObject* button = slot ? slot->Find("btn_Rotate") : nullptr;
    return button ? button->GetComponent<Button>() : nullptr;
}

void GameplayParts::OnBannerAdsShowing(bool showing)
{
    if (RectTransform* b = bottom())
        b->SetAnchoredPosition({ b->AnchoredPosition().x, showing ? 110.0f : 50.0f });
    if (RectTransform* p = power())
        p->SetAnchoredPosition({ p->AnchoredPosition().x, showing ? 0.0f : -25.0f });
}

void GameplayParts::SetSpareHint(bool on)
{
    if (GameObject* h = spareHighlight())
        h->SetActive(on);
}

void GameplayParts::PowerCounterDisplayUpdate(int rotatePowers, int bombPowers)
{
    auto show = [this](Link<GameObject>& counter, Link<GameObject>& plus, Link<Text>& text, int count) {
        if (GameObject* c = counter.Get(Owner()))
            c->SetActive(count > 0);
        if (GameObject* p = plus.Get(Owner()))
            p->SetActive(count <= 0);
        if (Text* t = text.Get(Owner()))
            t->SetText(std::to_string(count));
    };
    show(m_rotateCounter, m_rotatePlus, m_rotateCount, rotatePowers);
    show(m_bombCounter, m_bombPlus, m_bombCount, bombPowers);
}

const PropertyTable& GameplayParts::Properties()
{
    using P = PropertyOf<GameplayParts>;
    using G = GameplayParts;
    static const PropertyTable table {
        P::Path("boardArea", &G::m_boardArea), P::Path("boardContainer", &G::m_boardContainer),
        P::Path("boardSlide", &G::m_boardSlide), P::Path("boardRoot", &G::m_boardRoot),
        P::Path("pause", &G::m_pause), P::Path("score", &G::m_score), P::Path("best", &G::m_best),
        P::Path("bestLabel", &G::m_bestLabel), P::Path("ring", &G::m_ring), P::Path("ringMarker", &G::m_ringMarker),
        P::Path("bird", &G::m_bird), P::Path("progressCount", &G::m_progressCount), P::Path("goalText", &G::m_goalText),
        P::Path("multiplierFill", &G::m_multiplierFill), P::Path("multiplierGlow", &G::m_multiplierGlow),
        P::Path("multiplierLabel", &G::m_multiplierLabel), P::Path("bottom", &G::m_bottom), P::Path("power", &G::m_power),
        P::Path("slot0", &G::m_slot0), P::Path("slot1", &G::m_slot1), P::Path("slot2", &G::m_slot2),
        P::Path("spareContainer", &G::m_spareContainer), P::Path("spareHighlight", &G::m_spareHighlight),
        P::Path("spareParent", &G::m_spareParent), P::Path("rotateCounter", &G::m_rotateCounter),
        P::Path("rotatePlus", &G::m_rotatePlus), P::Path("rotateCount", &G::m_rotateCount),
        P::Path("bombCounter", &G::m_bombCounter), P::Path("bombPlus", &G::m_bombPlus), P::Path("bombCount", &G::m_bombCount),
        P::Path("dragParent", &G::m_dragParent), P::Path("effects", &G::m_effects), P::Path("levelUp", &G::m_levelUp),
        P::Path("levelUpTitle", &G::m_levelUpTitle), P::Path("levelUpNext", &G::m_levelUpNext),
        P::Path("gameplayBackground", &G::m_gameplayBackground), P::Path("multiplierBar", &G::m_multiplierBar),
        P::Path("bombButton", &G::m_bombButton),
    };
    return table;
}

} // namespace tessivo
