#include "engine/ui/RectMask2D.h"

#include "engine/GameObject.h"

namespace tessivo {

Component* RectMask2D::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<RectMask2D>();
    c->SetEnabled(Enabled());
    return c;
}

} // namespace tessivo
