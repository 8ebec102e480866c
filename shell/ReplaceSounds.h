#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <cstdint>

namespace tessivo {

class Button;
class Text;

// The debug screen "ReplaceSound": a start button and the replacement run's
// progress, line by line.
class ReplaceSounds final : public Component {
public:
    void StartReplace();
    void OnClose();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Text> m_replaceText;
    Link<Button> m_replaceButton;
    Link<Button> m_close;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
