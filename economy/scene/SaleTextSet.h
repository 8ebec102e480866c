#pragma once

#include "economy/DynamicSaleData.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Text;

// A text in the sale's colour and outline of one style.
class SaleTextSet final : public Component {
public:
    Link<Text> _text;
    SelectTextName TextColor = SelectTextName::None;
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

} // namespace tessivo
