/*
 * Keeps one fit per axis for a component that resizes its own rect; SetFit only stores the choice
 * and marks the UI changed, and the size itself is set when SetLayout runs for that axis.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChanges.h"

namespace tessivo {

// Sizes its own rect from its layout group or graphic.
class ContentSizeFitter final : public Component {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit HorizontalFit() const { return m_horizontal; }
    Fit VerticalFit() const { return m_vertical; }
    void SetFit(Fit horizontal, Fit vertical) { m_horizontal = horizontal; m_vertical = vertical; UiChanges::Mark(); }

    void SetLayout(Axis axis);

    static const PropertyTable& Properties();

private:
    Fit m_horizontal = Fit::Unconstrained;
    Fit m_vertical = Fit::Unconstrained;
};

} // namespace tessivo
