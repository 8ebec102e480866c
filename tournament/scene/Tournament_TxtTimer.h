#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

class Text;

// A countdown label: shows what the controller publishes, or the over text
// once the tournament is complete.
class Tournament_TxtTimer final : public Component {
public:
    Link<Text> txtTimer; // unset: the text on this object

    static const PropertyTable& Properties();
    void OnTournamentTimerUpdateEvent(const std::string& text);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Text* Label();
    Connections m_connections;
};

} // namespace tessivo
