/*
 * Fills a block skin's cell and switches its border. setData copies the row, sets picture and
 * title where their links resolve, and ends in the shared ShowState.
 */
#include "economy/scene/S_BlockItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"

namespace tessivo {

void S_BlockItem::setData(const CustomizeBlockDetails& item, bool IsfirstSetData)
{
    data = item;
    if (Image* image = m_blockImage.Get(Owner()))
        image->SetSprite(item.BlockImage);
    if (Text* title = m_BlockTitle.Get(Owner()))
        LocalizationExtention::setTextWithID(title, BlockTitleId(item.Id));
    ShowState(item.Id, item.productType, item.Coins, IsfirstSetData);
}

// Only ever turns the border on. With false it leaves the border as it is; taking it away is the
// work of disableCheckOnBtn.
void S_BlockItem::ShowSelectedLook(bool selected)
{
    if (selected)
        Show(m_selectedBorder);
}

void S_BlockItem::disableCheckOnBtn()
{
    CustomiseItem::disableCheckOnBtn();
    Hide(m_selectedBorder);
}

// Built once, on the first call, from the base item's properties plus the three links of this
// cell.
const PropertyTable& S_BlockItem::Properties()
{
    using P = PropertyOf<S_BlockItem>;
    static const PropertyTable table = Inherit(CustomiseItem::BaseProperties(), {
        P::Path("blockImage", &S_BlockItem::m_blockImage), P::Path("BlockTitle", &S_BlockItem::m_BlockTitle),
        P::Path("selectedBorder", &S_BlockItem::m_selectedBorder),
    });
    return table;
}

} // namespace tessivo
