#pragma once

#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"

namespace tessivo {

// On each cell of a dragged block: tells the game controller which board
// cells, slots and the spare slot it touches.
class ColliderHandler final : public Component, public IContactHandler {
public:
    explicit ColliderHandler(int blockCell) : m_blockCell(blockCell) {}

    void OnContactEnter(BoxCollider2D& other) override;
    void OnContactExit(BoxCollider2D& other) override;

    Component* CloneTo(GameObject& target) const override;

private:
    int m_blockCell;
};

} // namespace tessivo
