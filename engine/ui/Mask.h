#pragma once

#include "engine/Component.h"
#include "engine/ui/UiChanges.h"

namespace tessivo {

// Clips its children's drawing and raycasts to its rect. Mask uses the graphic
// on the same object (hidden unless showMaskGraphic); RectMask2D needs none.
class Mask final : public Component {
public:
    bool ShowMaskGraphic() const { return m_showGraphic; }
    void SetShowMaskGraphic(bool on) { m_showGraphic = on; UiChanges::Mark(); }
    Component* CloneTo(GameObject& target) const override;

protected:
    void OnEnable() override { UiChanges::Mark(); }
    void OnDisable() override { UiChanges::Mark(); }

private:
    bool m_showGraphic = true;
};

class RectMask2D final : public Component {
public:
    Component* CloneTo(GameObject& target) const override;

protected:
    void OnEnable() override { UiChanges::Mark(); }
    void OnDisable() override { UiChanges::Mark(); }
};

} // namespace tessivo
