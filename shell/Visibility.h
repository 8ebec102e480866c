#pragma once

#include "core/Handle.h"
#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/ui/EventHandlers.h"

namespace tessivo {

// On a list item: hides its "level_selected" child while the item touches one
// of the list's edge colliders, "UpCollider" and "DownCollider".
class Visibility final : public Component, public IContactHandler {
public:
    void OnContactEnter(BoxCollider2D& other) override;
    void OnContactExit(BoxCollider2D& other) override;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;

private:
    void Show(const BoxCollider2D& edge, bool shown);

    Ref<GameObject> childObj;
};

} // namespace tessivo
