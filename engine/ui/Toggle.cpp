#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace tessivo {

void Toggle::OnEnable()
{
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

Component* Toggle::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<Toggle>();
    CopySelectableTo(*c);
    c->m_isOn = m_isOn;
    c->m_group = m_group.CloneFrom(Owner());
    c->m_graphic = m_graphic.CloneFrom(Owner());
    return c;
}

} // namespace tessivo
