/*
 * Writes the seasonal sale's title into the linked shop texts, and again whenever the locale
 * changes. OnEnable tests for a sale once; without one it neither connects nor writes, so a sale
 * that starts later shows at the next enabling.
 */
#include "economy/scene/ShopScreenSetSaleTexture.h"

#include "economy/scene/SaleSkins.h"
#include "economy/scene/SingleDaySaleController.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"

namespace tessivo {

const PropertyTable& ShopScreenSetSaleTexture::Properties()
{
    using P = PropertyOf<ShopScreenSetSaleTexture>;
    static const PropertyTable table { P::PathList("Title", &ShopScreenSetSaleTexture::Title) };
    return table;
}

void ShopScreenSetSaleTexture::Awake()
{
    Locator::ProvideFirst<ShopScreenSetSaleTexture>(this);
}

void ShopScreenSetSaleTexture::OnDestroy()
{
    // Undoes the registration from Awake, so that Instance() doesn't hand out a destroyed
    // component.
    Locator::Withdraw<ShopScreenSetSaleTexture>(this);
}

void ShopScreenSetSaleTexture::OnEnable()
{
    const SingleDaySaleController* sale = SingleDaySaleController::Instance();
    if (!sale || !sale->isSingleDaySaleAvailable())
        return;
    // The callback holds this, so OnDisable must clear the connection.
    m_connections.Add(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) { Apply(); });
    Apply();
}

void ShopScreenSetSaleTexture::OnDisable() { m_connections.Clear(); }

void ShopScreenSetSaleTexture::Apply()
{
    const std::string title = SeasonalSaleText("_SaleTitle");
    for (Link<GameObject>& link : Title)
        if (GameObject* o = link.Get(Owner()))
            if (Text* text = o->GetComponent<Text>())
                text->SetText(title);
}

} // namespace tessivo
