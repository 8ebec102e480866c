#pragma once

#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/ui/UiChanges.h"

namespace tessivo {

// Alpha, interactivity and raycast blocking for a whole subtree; values
// multiply (alpha) or combine (the flags) down nested groups.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float a) { if (a != m_alpha) { m_alpha = a; UiChanges::Mark(); } }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; UiChanges::Mark(); }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; UiChanges::Mark(); }

    static const PropertyTable& Properties();

protected:
    void OnEnable() override { UiChanges::Mark(); }
    void OnDisable() override { UiChanges::Mark(); }

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The combined effect of every enabled CanvasGroup from the object up.
GroupState GroupStateOf(const GameObject& object);

} // namespace tessivo
