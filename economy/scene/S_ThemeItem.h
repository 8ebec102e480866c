#pragma once

#include "economy/ThemeDetails.h"
#include "economy/scene/CustomiseItem.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Image;

// A board theme's cell of the customise shop: its picture, and a border while selected.
class S_ThemeItem final : public CustomiseItem {
public:
    ThemeDetails data;
    CustomiseKind Kind() const override { return CustomiseKind::Theme; }
    void setData(const ThemeDetails& item, bool IsfirstSetData);
    void disableCheckOnBtn() override;
    static const PropertyTable& Properties();

private:
    void ShowSelectedLook(bool selected) override;
    Link<Image> m_themeImage;
    Link<GameObject> m_selectedBorder;
};

} // namespace tessivo
