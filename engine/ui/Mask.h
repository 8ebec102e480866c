#pragma once

#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/ui/UiChanges.h"

namespace tessivo {

// Clips its children's drawing and raycasts to its rect, using the graphic on
// the same object as its shape (hidden unless showMaskGraphic).
class Mask final : public Component {
public:
    bool ShowMaskGraphic() const { return m_showGraphic; }
    void SetShowMaskGraphic(bool on) { m_showGraphic = on; UiChanges::Mark(); }
    static const PropertyTable& Properties();

protected:
    void OnEnable() override { UiChanges::Mark(); }
    void OnDisable() override { UiChanges::Mark(); }

private:
    bool m_showGraphic = true;
};

} // namespace tessivo
