/*
 * Fills a theme's cell from its row and passes id, product type and price on to the shared
 * ShowState. The selection border is shown and hidden in two separate methods.
 */
#include "economy/scene/S_ThemeItem.h"

#include "engine/ui/Image.h"

namespace tessivo {

void S_ThemeItem::setData(const ThemeDetails& item, bool IsfirstSetData)
{
    data = item;
    if (Image* image = m_themeImage.Get(Owner()))
        image->SetSprite(item.ThemeImage);
    ShowState(item.Id, item.productType, item.Coins, IsfirstSetData);
}

// A call with false changes nothing; the border goes away in disableCheckOnBtn.
void S_ThemeItem::ShowSelectedLook(bool selected)
{
    if (selected)
        Show(m_selectedBorder);
}

void S_ThemeItem::disableCheckOnBtn()
{
    CustomiseItem::disableCheckOnBtn();
    Hide(m_selectedBorder);
}

const PropertyTable& S_ThemeItem::Properties()
{
    using P = PropertyOf<S_ThemeItem>;
    static const PropertyTable table = Inherit(CustomiseItem::BaseProperties(), {
        P::Path("themeImage", &S_ThemeItem::m_themeImage), P::Path("selectedBorder", &S_ThemeItem::m_selectedBorder),
    });
    return table;
}

} // namespace tessivo
