/*
 * Writes the seasonal sale's title into the linked text whenever the component is enabled, and
 * again on each locale change while it stays enabled.
 */
#include "economy/scene/SpecialSaleTextureSet.h"

#include "economy/scene/SaleSkins.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"

namespace tessivo {

const PropertyTable& SpecialSaleTextureSet::Properties()
{
    using P = PropertyOf<SpecialSaleTextureSet>;
    static const PropertyTable table { P::Path("Title", &SpecialSaleTextureSet::Title) };
    return table;
}

void SpecialSaleTextureSet::OnEnable()
{
    m_connections.Add(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) { Apply(); });
    Apply();
}

// The callback captures this component, so the connection ends when it is disabled.
void SpecialSaleTextureSet::OnDisable() { m_connections.Clear(); }

void SpecialSaleTextureSet::Apply()
{
    // A missing object or Text leaves the title unchanged.
    if (GameObject* o = Title.Get(Owner()))
        if (Text* text = o->GetComponent<Text>())
            text->SetText(SeasonalSaleText("_SaleTitle"));
}

} // namespace tessivo
