/*
 * Switches a toggle on and off and keeps its group and its check graphic in step. Clicks and both
 * setters end in Set, which may refuse for the group's sake, then stores the flag, has the group
 * switch the others off, updates the graphic and last fires the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace tessivo {

void Toggle::OnEnable()
{
    // Registers only when the group differs from the one already joined, so enabling the toggle
    // again changes nothing.
    if (ToggleGroup* g = Group(); g && m_registeredWith.Get() != g) {
        g->Register(*this);
        m_registeredWith = g;
    }
    ShowGraphic();
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* g = m_registeredWith.Get())
        g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group)
{
    // The old group is left before the link changes. A toggle that joins while on switches the new
    // group's others off.
    if (ToggleGroup* old = m_registeredWith.Get())
        old->Unregister(*this);
    m_group.Set(group);
    m_registeredWith = group;
    if (group) {
        group->Register(*this);
        if (m_isOn)
            group->NotifyToggleOn(*this);
    }
}

void Toggle::SetCheckGraphic(Graphic* g)
{
    m_graphic.Set(g);
    ShowGraphic();
}

void Toggle::Set(bool on, bool notify)
{
    ToggleGroup* group = Group();
    // In a group that must keep one on, the one that is on stays on.
    if (!on && m_isOn && group && !group->AllowSwitchOff() && group->ActiveToggle() == this)
        return;
    if (on == m_isOn)
        return;
    m_isOn = on;
    // The others switch off and fire their events inside this call, so listeners hear false from
    // the old toggle before true from this one.
    if (on && group)
        group->NotifyToggleOn(*this);
    ShowGraphic();
    if (notify)
        OnValueChanged.Invoke(m_isOn);
}

void Toggle::ShowGraphic()
{
    if (Graphic* g = CheckGraphic())
        g->SetRenderAlpha(m_isOn ? 1.f : 0.f);
}

void Toggle::OnPointerClick(PointerEventData& e)
{
    if (IsActiveAndEnabled() && IsInteractable())
        SetIsOn(!m_isOn);
}

const PropertyTable& Toggle::Properties()
{
    using P = PropertyOf<Toggle>;
    static const PropertyTable table = Inherit(Selectable::Properties(), {
        P::Path("group", &Toggle::m_group),
        P::Path("graphic", &Toggle::m_graphic),
        [] {
            // Loading a value does not fire this toggle's own event, though toggles it switches
            // off in its group still fire theirs.
            Property isOn = P::Value("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify);
            // A clone takes the flag as it is: its group may still be the original's.
            isOn.copy = [](const Component& from, Component& to) {
                static_cast<Toggle&>(to).m_isOn = static_cast<const Toggle&>(from).m_isOn;
            };
            return isOn;
        }(),
    });
    return table;
}

} // namespace tessivo
