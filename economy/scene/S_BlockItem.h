#pragma once

#include "economy/CustomizeBlockDetails.h"
#include "economy/scene/CustomiseItem.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Image;
class Text;

// A block skin's cell of the customise shop: its picture and title, and a border while selected.
class S_BlockItem final : public CustomiseItem {
public:
    CustomizeBlockDetails data;
    CustomiseKind Kind() const override { return CustomiseKind::Block; }
    void setData(const CustomizeBlockDetails& item, bool IsfirstSetData);
    void disableCheckOnBtn() override;
    static const PropertyTable& Properties();

private:
    void ShowSelectedLook(bool selected) override;
    Link<Image> m_blockImage;
    Link<Text> m_BlockTitle;
    Link<GameObject> m_selectedBorder;
};

} // namespace tessivo
