/*
 * Switches a shop tab's header between its open and closed images and hides its badge. A tab
 * doesn't know its neighbours, so the caller has to pass false to the tab that closes as well as
 * true to the one that opens.
 */
#include "economy/scene/ShopTab.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace tessivo {

void ShopTab::SetCurrent(bool current)
{
    if (GameObject* on = m_imgEnable.Get(Owner()))
        on->SetActive(current);
    if (GameObject* off = m_imgDisable.Get(Owner()))
        off->SetActive(!current);
}

void ShopTab::HideBadge()
{
    if (GameObject* badge = m_badge.Get(Owner()))
        badge->SetActive(false);
}

Button* ShopTab::GetButton() { return Owner().GetComponent<Button>(); }

const PropertyTable& ShopTab::Properties()
{
    using P = PropertyOf<ShopTab>;
    static const PropertyTable table {
        P::Path("img_Enable", &ShopTab::m_imgEnable), P::Path("img_Disable", &ShopTab::m_imgDisable), P::Path("badge", &ShopTab::m_badge),
    };
    return table;
}

} // namespace tessivo
