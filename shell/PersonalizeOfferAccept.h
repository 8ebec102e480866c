#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/BackVeto.h"

#include <cstdint>

namespace tessivo {

class Button;
class Text;

// "PersonalizeOfferAccept": asked once after consent. Accept stores the choice
// on, starts the services and a game; the decline asks for a confirmation.
// The back key does nothing until the player pressed either button.
class PersonalizeOfferAccept final : public Component, public BackVeto {
public:
    Link<Text> Description;
    bool IfUserInput = false;

    void OnAccept();
    void OnThanks();
    void Accept();
    void Thanks();
    bool OnBackButton() override { return IfUserInput; }

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowDescription();

    Link<Button> m_accept, m_thanks;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
