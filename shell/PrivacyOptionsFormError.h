#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <cstdint>
#include <string>

namespace tessivo {

class Button;
class Text;

// Tells the player why the ads' privacy-options form failed. Whoever opens it
// sets FailError right after spawning it; the message shows when it starts.
class PrivacyOptionsFormError final : public Component {
public:
    std::string FailError;
    Link<Text> TextMessage;

    void OnCloseButtonPressed();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Link<Button> m_close;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
