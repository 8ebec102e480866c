#include "engine/ui/LayoutElement.h"

#include "engine/GameObject.h"

namespace tessivo {

Component* LayoutElement::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<LayoutElement>();
    c->ignoreLayout = ignoreLayout;
    c->minWidth = minWidth;
    c->minHeight = minHeight;
    c->preferredWidth = preferredWidth;
    c->preferredHeight = preferredHeight;
    c->flexibleWidth = flexibleWidth;
    c->flexibleHeight = flexibleHeight;
    c->SetEnabled(Enabled());
    return c;
}

} // namespace tessivo
