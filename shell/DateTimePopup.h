#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// "Check the date and time". Its buttons do nothing: nothing opens it yet.
class DateTimePopup final : public Component {
public:
    void OnCloseButtonPressed() {}
    void OnAdjustTimeButtonPressed() {}

    static const PropertyTable& Properties();
};

} // namespace tessivo
