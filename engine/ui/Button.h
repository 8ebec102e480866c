#pragma once

#include "core/Event.h"
#include "engine/Property.h"
#include "engine/ui/Selectable.h"

namespace tessivo {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(PointerEventData& e) override;
    // A click from code (scripts, keyboard): the same checks as a tap.
    void Press();

    static const PropertyTable& Properties();
};

} // namespace tessivo
