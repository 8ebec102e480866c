#include "engine/ui/GraphicRaycaster.h"

#include "engine/GameObject.h"

namespace tessivo {

Component* GraphicRaycaster::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<GraphicRaycaster>();
    c->m_ignoreReversed = m_ignoreReversed;
    c->SetEnabled(Enabled());
    return c;
}

} // namespace tessivo
