#pragma once

#include "core/Event.h"
#include "engine/Property.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace tessivo {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    // What the screen holding the button does on a click, as its template
    // declares it: the action's name, how long input stays closed, the sound
    // and the delay before the action. The button only keeps them; empty or
    // negative means the screen's usual.
    struct Declared {
        std::string onClick;
        float gate = -1;
        std::string sound;
        float delay = -1;
    };
    const Declared& Declaration() const { return m_declared; }

    void OnPointerClick(PointerEventData& e) override;
    // A click from code (scripts, keyboard): the same checks as a tap.
    void Press();

    static const PropertyTable& Properties();

private:
    Declared m_declared;
};

} // namespace tessivo
