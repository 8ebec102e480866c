#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/BackVeto.h"

#include <cstdint>
#include <string>

namespace tessivo {

class Button;
class Text;
class Toggle;

// The personalised-ads screens. Each answer is written into the consent
// record (the choice, that the player made it, and when); most paths also
// store the record, send it to the player's cloud row and let the ad
// controller read it again. A confirmation closes its opener by name, so a
// screen that came up over it meanwhile is never closed instead.
namespace PersonalizeChoice {
struct Steps {
    bool store = true;
    bool cloud = false;
    bool adsReRead = true;
};
void Write(bool on, Steps steps);
// Closes the named screen when it is the top one; otherwise logs and leaves the stack alone.
void Close(const std::string& screenName);
// The maker's policy page ("privacy" or "terms"), 0.3 s after the tap.
void OpenPolicy(Component& screen, const std::string& part);
} // namespace PersonalizeChoice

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

// "PersonalizeOfferOffConfiration": agreeing turns personalised ads off and
// closes its opener too; going back closes only this screen.
class PersonalizeOfferOffConfirmation final : public Component {
public:
    static constexpr const char* kScreen = "PersonalizeOfferOffConfiration";
    bool IsGoback = true;
    std::string opener; // the screen that opened it, closed after an agree

    void OnAgree();
    void OnGoBack();
    void Agree();
    void GoBack();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_agree, m_goBack;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

// "PersonalizeOfferOn" (settings, while the ads are not personalised) and
// "PersonalizeOfferOff" (while they are): turn on at once, or off through the confirmation.
class PersonalizeOfferOn final : public Component {
public:
    void OnPersonalizeOn();
    void OnCloseButton();
    void PersonalizeOn();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_on, m_close, m_privacy, m_terms;
    Connections m_connections;
};

class PersonalizeOfferOff final : public Component {
public:
    void OnOffButtonClick();
    void OnCloseButonClick();
    void OnOffClick();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_off, m_close, m_privacy, m_terms;
    Connections m_connections;
};

// "PersonalizeOfferTermsAndPolicy": two toggles from the consent screen; on
// applies at once, off asks for a confirmation first.
class PersonalizeOfferTermsAndPolicy final : public Component {
public:
    static constexpr const char* kScreen = "PersonalizeOfferTermsAndPolicy";
    Link<Toggle> PersonalizeOn;
    Link<Toggle> Personalizeoff;

    void OnPersonalizeAccept();
    void OnDeniedPersonalize();
    void DeniedPersonalizeInvoke();
    void OnBackFromConfirmation();
    void OnCloseButtonClick();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_close, m_privacy, m_terms;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

// "PersonalizeOfferTemsPolicyConfirmation": agreeing turns personalised ads
// off and closes the terms screen too; leaving it otherwise puts the toggles back.
class TermsAndPolicyConfirmation final : public Component {
public:
    static constexpr const char* kScreen = "PersonalizeOfferTemsPolicyConfirmation";
    Ref<PersonalizeOfferTermsAndPolicy> TermsAndPolicyObj;
    bool OnAgreeClick = false;

    void OnAgree();
    void OnGoBack();
    void Agree();
    void GoBack();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_agree, m_goBack;
    Connections m_connections;
};

} // namespace tessivo
