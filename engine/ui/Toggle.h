#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace tessivo {

class ToggleGroup;

// An on/off switch; its graphic (a check mark) shows while it is on.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* CheckGraphic() const { return m_graphic.Get(); }
    void SetCheckGraphic(Graphic* g);

    Event<bool> OnValueChanged;

    void OnPointerClick(PointerEventData& e) override;

    Component* CloneTo(GameObject& target) const override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
    Ref<Graphic> m_graphic;
};

} // namespace tessivo
