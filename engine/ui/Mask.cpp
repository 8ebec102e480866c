#include "engine/ui/Mask.h"

#include "engine/GameObject.h"

namespace tessivo {

Component* Mask::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<Mask>();
    c->m_showGraphic = m_showGraphic;
    c->SetEnabled(Enabled());
    return c;
}

} // namespace tessivo
