/*
 * Sets the size of the owner's rect along one axis to the minimum or preferred size that
 * ChildSizes reports, and offers both fits as named properties.
 */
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

const PropertyTable& ContentSizeFitter::Properties()
{
    using P = PropertyOf<ContentSizeFitter>;
    using F = ContentSizeFitter;
    // The names stand in the same order as the values of Fit.
    const std::vector<std::string> fits { "Unconstrained", "MinSize", "PreferredSize" };
    // SetFit writes both axes, so each setter hands the other axis its current fit back.
    static const PropertyTable table {
        P::Choice("horizontal", &F::HorizontalFit, [](F& f, Fit fit) { f.SetFit(fit, f.VerticalFit()); }, fits),
        P::Choice("vertical", &F::VerticalFit, [](F& f, Fit fit) { f.SetFit(f.HorizontalFit(), fit); }, fits),
    };
    return table;
}

} // namespace tessivo
