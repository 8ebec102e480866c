#include "engine/ui/ContentSizeFitter.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace tessivo {

void ContentSizeFitter::SetLayout(Axis axis)
{
    const Fit fit = axis == Axis::Horizontal ? m_horizontal : m_vertical;
    if (fit == Fit::Unconstrained)
        return;
    const LayoutSizes s = ChildSizes(RectOf(Owner()), axis, true);
    RectOf(Owner()).SetSizeWithCurrentAnchors(axis, fit == Fit::MinSize ? s.min : s.preferred);
}

Component* ContentSizeFitter::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<ContentSizeFitter>();
    c->m_horizontal = m_horizontal;
    c->m_vertical = m_vertical;
    c->SetEnabled(Enabled());
    return c;
}

} // namespace tessivo
