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

void ToggleGroup::Register(Toggle& toggle)
{
    for (auto& t : m_toggles)
        if (t.Get() == &toggle)
            return;
    m_toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle)
{
    m_toggles.erase(std::remove_if(m_toggles.begin(), m_toggles.end(), [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; }),
                    m_toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle)
{
    for (auto& ref : m_toggles)
        if (Toggle* t = ref.Get(); t && t != &toggle && t->IsOn()) {
            // Let the other one switch off even though the group keeps one on.
            const bool allow = m_allowSwitchOff;
            m_allowSwitchOff = true;
            t->SetIsOn(false);
            m_allowSwitchOff = allow;
        }
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const
{
    for (auto& ref : m_toggles)
        if (Toggle* t = ref.Get(); t && t->IsOn())
            return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff()
{
    const bool allow = m_allowSwitchOff;
    m_allowSwitchOff = true;
    for (auto& ref : m_toggles)
        if (Toggle* t = ref.Get())
            t->SetIsOn(false);
    m_allowSwitchOff = allow;
}

Component* ToggleGroup::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<ToggleGroup>();
    c->m_allowSwitchOff = m_allowSwitchOff;
    return c;
}

} // namespace tessivo
