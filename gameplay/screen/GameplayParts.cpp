/*
 * Turns the part names given by the screen's template into live objects and makes a few small
 * changes to them. Properties maps each template attribute to a Link member, and the accessors
 * resolve that Link against the owning object on every call. The setters go through the same
 * lookups and pass over a part that resolves to null, so a template may leave parts out. Nothing
 * is remembered between calls, so the setters can run in whatever order and be repeated.
 */
#include "gameplay/screen/GameplayParts.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessivo {

// A tray slot's highlight and turn button are its own children, as every slot has them.
GameObject* GameplayParts::slotHighlight(int i)
{
    // slots maps 0 and 1 to the first two slots and every other index to the third, so a wrong
    // index gives the third slot's child, not null.
    GameObject* slot = slots(i);
    return slot ? slot->Find("img_highlight") : nullptr;
}

Button* GameplayParts::rotate(int i)
{
    GameObject* slot = slots(i);
    GameObject* button = slot ? slot->Find("btn_Rotate") : nullptr;
    return button ? button->GetComponent<Button>() : nullptr;
}

// Heights are absolute and x is kept, so repeating a call moves nothing further. The tray goes
// from 50 to 110; the power row goes from -25 to 0 and the combo button from 95 to 120, both 25
// up, so those two stay in step. An anchor minimum of 0 in y tells the portrait place of the combo
// button; with another anchor these heights would not fit, so it is left alone.
void GameplayParts::OnBannerAdsShowing(bool showing)
{
    if (RectTransform* b = bottom())
        b->SetAnchoredPosition({ b->AnchoredPosition().x, showing ? 110.0f : 50.0f });
    if (RectTransform* p = power())
        p->SetAnchoredPosition({ p->AnchoredPosition().x, showing ? 0.0f : -25.0f });
    // The combo button sits in the power row in portrait (in the side panel in landscape).
    if (GameObject* combo = comboPower())
        if (auto& rect = RectOf(*combo); rect.AnchorMin().y == 0)
            rect.SetAnchoredPosition({ rect.AnchoredPosition().x, showing ? 120.0f : 95.0f });
}

void GameplayParts::SetSpareArrow(bool on)
{
    if (GameObject* a = m_spareArrow.Get(Owner()))
        a->SetActive(on);
}

void GameplayParts::SetSpareHint(bool on)
{
    if (GameObject* h = spareHighlight())
        h->SetActive(on);
}

// The strings are the attribute names the template uses, so renaming one here means renaming it
// there too. A new Link member needs its own row, or the template has no name to set it by.
const PropertyTable& GameplayParts::Properties()
{
    using P = PropertyOf<GameplayParts>;
    using G = GameplayParts;
    // Built on the first call and kept for the whole run, which is what makes returning a
    // reference valid.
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
        P::Path("spareArrow", &G::m_spareArrow), P::Path("bombHint", &G::m_bombHint),
        P::Path("spareParent", &G::m_spareParent), P::Path("rotateCounter", &G::m_rotateCounter),
        P::Path("bombCounter", &G::m_bombCounter),
        P::Path("dragParent", &G::m_dragParent), P::Path("effects", &G::m_effects), P::Path("levelUp", &G::m_levelUp),
        P::Path("gameplayBackground", &G::m_gameplayBackground), P::Path("multiplierBar", &G::m_multiplierBar),
        P::Path("levelUpAnimator", &G::m_levelUpAnimator), P::Path("achive", &G::m_achive),
        P::Path("achiveScore", &G::m_achiveScore), P::Path("reach", &G::m_reach), P::Path("reachScore", &G::m_reachScore),
        P::Path("rotateBarFill", &G::m_rotateBarFill), P::Path("bombBarFill", &G::m_bombBarFill),
        P::Path("rotateGiftIcon", &G::m_rotateGiftIcon), P::Path("bombGiftIcon", &G::m_bombGiftIcon),
        P::Path("rotatePower", &G::m_rotatePower), P::Path("bombButton", &G::m_bombButton),
        P::Path("comboPower", &G::m_comboPower), P::Path("comboBomb", &G::m_comboBomb), P::Path("comboRotate", &G::m_comboRotate),
        P::Path("draggingPowers", &G::m_draggingPowers), P::Path("dragBomb", &G::m_dragBomb), P::Path("bombRest", &G::m_bombRest),
        P::Path("dim", &G::m_dim), P::Path("boardCanvas", &G::m_boardCanvas),
    };
    return table;
}

} // namespace tessivo
