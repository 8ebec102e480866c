/*
 * Keeps a list of toggles and switches the others off when one comes on. Toggles add and remove
 * themselves and call NotifyToggleOn once their own flag is set. Switching off goes back through
 * each toggle's SetIsOn, so its graphic and event follow.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"

namespace tessivo {

void ToggleGroup::Register(Toggle& toggle)
{
    for (auto& t : m_toggles)
        if (t.Get() == &toggle)
            return;
    m_toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle)
{
    // Also drops references whose toggle is gone, so the list is tidied whenever a toggle leaves.
    m_toggles.erase(std::remove_if(m_toggles.begin(), m_toggles.end(), [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; }),
                    m_toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle)
{
    for (auto& ref : m_toggles)
        if (Toggle* t = ref.Get(); t && t != &toggle && t->IsOn()) {
            // Let the other one switch off even though the group keeps one on.
            const bool allow = m_allowSwitchOff;
            // Without this, Set would refuse to switch off a toggle that ActiveToggle still
            // returns, and two would stay on.
            m_allowSwitchOff = true;
            t->SetIsOn(false);
            m_allowSwitchOff = allow;
        }
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const
{
    // When two are on for a moment, the one registered first is returned.
    for (auto& ref : m_toggles)
        if (Toggle* t = ref.Get(); t && t->IsOn())
            return t;
    return nullptr;
}

// Leaves none on, even in a group that otherwise keeps one, by lifting the rule for the length of
// the loop.
void ToggleGroup::SetAllTogglesOff()
{
    const bool allow = m_allowSwitchOff;
    m_allowSwitchOff = true;
    for (auto& ref : m_toggles)
        if (Toggle* t = ref.Get())
            t->SetIsOn(false);
    m_allowSwitchOff = allow;
}

const PropertyTable& ToggleGroup::Properties()
{
    using P = PropertyOf<ToggleGroup>;
    static const PropertyTable table {
        P::Value("allowSwitchOff", &ToggleGroup::AllowSwitchOff, &ToggleGroup::SetAllowSwitchOff),
    };
    return table;
}

} // namespace tessivo
