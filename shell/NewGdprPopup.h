#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <cstdint>

namespace tessivo {

class Button;
class GameObject;
class Text;

// The consent screen's layout and its accept: the policy and terms links
// under the description, the accept above them. Accepting stores consent, its
// time and the answer to the personalised-ads offer in one write, opens the
// outside services' gate, closes the screen and starts a game on the square
// board, so a new player is playing at once.
class NewGdprPopup final : public Component {
public:
    Link<GameObject> bg;
    Link<Text> txtGDPRPolicyIOS;
    Link<GameObject> btnAccept;
    Link<GameObject> btnPrivacyPolicy;
    Link<GameObject> btnTermsOfServices;
    Link<GameObject> comBtnTerms;       // privacy and terms in one, hidden in this layout
    Link<GameObject> btnPersonalizeAds; // hidden in this layout

    void OnAcceptButton();
    void Accept();
    void OnTermsAndPolicy();
    void TermsAndPolicy();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Place();
    void GDPRDescText();

    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
