#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Button;
class GameObject;
class Locale_FormattedText;
class RectTransform;
class Text;

// The social login's prompt, opened by the home screen's scheduler in some
// sessions: connect logs in (offline: the no-connection popup, the prompt
// stays); no thanks closes it. Closing lets the scheduler go on.
class LoginToFacebookPopup final : public Component {
public:
    void OnConnectButtonPressed();
    void OnConnectButton();
    void OnNoThanksButtonPressed();
    void OnNoThanksButton();
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Text> txtCoins;
    Link<Locale_FormattedText> txtReward;
    Link<GameObject> coinIcon;
    Link<Button> btnConnect, btnNoThanks;
    Connections m_connections;
};

// The login reward: the coins the account sync paid, the coins flying in.
class FacebookCollectCoin final : public Component {
public:
    void OnConfirmButtonPressed();
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Locale_FormattedText> txtSuccess;
    Link<Text> txtAmount;
    Link<GameObject> coinAnimation;
    Link<Button> btnConfirm;
    Connections m_connections;
};

// The account already has a cloud profile, now this phone's.
class AlreadyClaimedReward final : public Component {
public:
    void OnOkButtonPressed();
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> btnOk;
    Connections m_connections;
};

// The wait for the account's sync: it looks whether the sync has finished at
// once and 5, 10 and 15 s after opening, and closes then, or after 120 s at
// the latest; it only ever closes itself.
class S_FacebookSync final : public Component {
public:
    static constexpr double kChecks[] = { 0, 5, 10, 15 };
    static constexpr double kLongest = 120;
    static const PropertyTable& Properties();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine Watch();
    void CloseIfOnTop();
    Link<Text> txtMessage;
    int m_checks = 0;
    std::uint64_t m_dumpId = 0;
};

// The logout question of the settings screen: close and cancel keep the
// player logged in; disconnect closes the question and, online, the settings
// screen too and logs out (offline: the no-connection popup).
class DisconnectingFromFacebookPopup final : public Component {
public:
    void OnCloseButtonPressed();
    void OnDisconnectButtonPressed();
    void OnDisconnect();
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> btnClose, btnCancel, btnDisconnect;
    Connections m_connections;
};

// A panel of the game services: sign in while signed out, the achievements
// list either way (while signed out it waits for a sign-in first).
class GPGS_UIScreen final : public Component {
public:
    void OnCloseButtonPressed();
    void OnSignInButtonPressed();
    void OnSignOutButtonPressed();
    void OnAchievementButtonPressed();
    void SetButtons();
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine ShowAchievements();
    Link<GameObject> Btn_SignIn, Btn_SignOut, Btn_Achievement;
    Link<Button> btnClose, btnSignIn, btnSignOut, btnAchievement;
    Connections m_connections;
};

void RegisterSocialComponents();

} // namespace tessivo
