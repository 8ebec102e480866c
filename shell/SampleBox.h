#pragma once

#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/ui/EventHandlers.h"

namespace tessivo {

// A box of the sample screen: counts its contacts. It takes no drags, so a
// drag that starts on it goes to whatever lies under it.
class SampleBox : public Component, public IContactHandler {
public:
    void OnContactEnter(BoxCollider2D& other) override { ++begins; }
    void OnContactExit(BoxCollider2D& other) override { ++ends; }

    int begins = 0;
    int ends = 0;

    static const PropertyTable& Properties();
};

} // namespace tessivo
