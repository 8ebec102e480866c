#pragma once

#include "core/Handle.h"
#include "engine/Component.h"
#include "engine/Property.h"

#include <vector>

namespace tessivo {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup final : public Component {
public:
    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_allowSwitchOff = on; }

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();

    static const PropertyTable& Properties();

private:
    bool m_allowSwitchOff = false;
    std::vector<Ref<Toggle>> m_toggles;
};

} // namespace tessivo
