/*
 * Keeps the settings that rows and columns share, while the derived class picks the direction
 * through the protected constructor. Setters store and mark the layout dirty; Sizes and SetLayout
 * read the values later, one axis at a time.
 */
#pragma once

#include "engine/Property.h"
#include "engine/ui/LayoutGroup.h"

namespace tessivo {

// One row or column of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_spacing; }
    void SetSpacing(float s) { m_spacing = s; MarkDirty(); }
    bool ChildControlWidth() const { return m_controlWidth; }
    bool ChildControlHeight() const { return m_controlHeight; }
    void SetChildControlSize(bool width, bool height) { m_controlWidth = width; m_controlHeight = height; MarkDirty(); }
    bool ChildForceExpandWidth() const { return m_expandWidth; }
    bool ChildForceExpandHeight() const { return m_expandHeight; }
    void SetChildForceExpand(bool width, bool height) { m_expandWidth = width; m_expandHeight = height; MarkDirty(); }

    LayoutSizes Sizes(Axis axis) const override;
    void SetLayout(Axis axis) override;

    static const PropertyTable& Properties();

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    // True stacks children along the vertical axis; there is no setter for it.
    bool m_vertical;
    float m_spacing = 0;
    // When off, a child keeps its own size and is just positioned in its slot.
    bool m_controlWidth = false, m_controlHeight = false;
    bool m_expandWidth = true, m_expandHeight = true;
};

} // namespace tessivo
