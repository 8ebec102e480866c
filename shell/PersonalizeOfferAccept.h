#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/BackVeto.h"
#include "shell/ScreenBase.h"


namespace tessivo {

class Text;

// "PersonalizeOfferAccept": asked once after consent. Accept stores the choice
// on, starts the services and a game; the decline asks for a confirmation.
// The back key does nothing until the player pressed either button.
class PersonalizeOfferAccept final : public ScreenBase, public BackVeto {
public:
    PersonalizeOfferAccept();

    Link<Text> Description;
    bool IfUserInput = false;

    void OnAccept() { Run("Accept"); }
    void OnThanks() { Run("Thanks"); }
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

};

} // namespace tessivo
