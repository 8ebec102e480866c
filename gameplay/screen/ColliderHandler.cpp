/*
 * Forwards contacts of a dragged cell to Gameplay, and drops them while no Gameplay is registered.
 */
#include "gameplay/screen/ColliderHandler.h"

#include "engine/GameObject.h"
#include "gameplay/screen/Gameplay.h"

namespace tessivo {

void ColliderHandler::OnContactEnter(BoxCollider2D& other)
{
    if (Gameplay* game = Gameplay::Instance())
        game->OnCopyContact(m_blockCell, other, true);
}

void ColliderHandler::OnContactExit(BoxCollider2D& other)
{
    if (Gameplay* game = Gameplay::Instance())
        game->OnCopyContact(m_blockCell, other, false);
}

// The clone keeps the same cell index, so its contacts name the same cell.
Component* ColliderHandler::CloneTo(GameObject& target) const { return target.AddComponent<ColliderHandler>(m_blockCell); }

} // namespace tessivo
