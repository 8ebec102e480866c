/*
 * Declares a switch that a click flips, alone or as one of a ToggleGroup. The public setters
 * differ only in whether OnValueChanged fires. Group and graphic can each be given as a component
 * or as a path, which is looked up from the owner.
 */
#pragma once

#include "core/Event.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace tessivo {

// An on/off switch; its graphic (a check mark) shows while it is on.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return m_group.Get(Owner()); }
    void SetGroup(ToggleGroup* group);
    void SetGroupPath(std::string path) { m_group.SetPath(std::move(path)); }
    Graphic* CheckGraphic() const { return m_graphic.Get(Owner()); }
    void SetCheckGraphic(Graphic* g);
    void SetCheckGraphicPath(std::string path) { m_graphic.SetPath(std::move(path)); }

    Event<bool> OnValueChanged;

    void OnPointerClick(PointerEventData& e) override;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = false;
    mutable Link<ToggleGroup> m_group;
    mutable Link<Graphic> m_graphic;
    // The group that was last joined, kept apart from m_group because SetGroupPath changes the
    // link without registering. OnDestroy and SetGroup use it to leave that group.
    Ref<ToggleGroup> m_registeredWith;
};

} // namespace tessivo
