#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Tween.h"
#include "shell/ScreenBase.h"

#include <cstdint>
#include <string>

namespace tessivo {

class Button;
class Image;
class ScrollRect;
class Text;
struct Locale;

// The settings screen: the sound, music and emoji switches, the language, the
// social-network login, personalised ads and legal, rate, share, more games,
// support, the player's id with a copy action, edit profile and the version.
// It keeps nothing of its own beyond the emoji switch; every row acts through
// the service it names or opens that service's screen by name.
class SettingsPopup final : public ScreenBase {
public:
    SettingsPopup();

    // The first settings screen made; none once it is gone.
    static SettingsPopup* Instance();

    // Press handlers, one per row. Each acts only while the input gate is
    // open, closes it, plays its sound and runs the row's action later; the
    // rows' buttons declare theirs in the template, the close, rate and switch
    // rows are bound here.
    void OnCloseButtonPressed();
    void OnSoundBtnPressed();
    void OnMusicBtnPressed();
    void OnEmojiBtnPressed();
    void OnLanguageChangeButtonPressed() { Run("OnLanguageChangeButton"); }
    void OnLoginToFacebookButtonPressed() { Run("OnLoginToFacebookButton"); }
    void OnAppleLoginButtonPressed() { Run("OnAppleLoginButton"); }
    void OnPersonalizeClick() { Run("onPersonalize"); }
    void OnLegalButtonClick() { Run("onLegal"); }
    void OnRateUsButtonPressed();
    void OnShareButtonPressed() { Run("OnShareButton"); }
    void OnMoreGamesButtonPressed() { Run("OnMoreGamesButton"); }
    void OnSupportButtonPressed() { Run("OnSupportButton"); }
    void OnCopyToClipboardButton() { Run("OnCopyToClipboard"); }
    void OnEditProfileButtonPressed() { Run("OnEditProfileButton"); }

    // Moves a switch: the fill fades in or out and the knob slides to +30 or
    // -30; with no time it jumps there.
    void ButtonAnim(GameObject* t, bool status, float delay);
    // The copy toast's parent, and the toast while it shows.
    GameObject* ToastHolder();
    GameObject* ShownToast();
    void SetOnStartUI();
    void NormalOnlyFBFlow();
    void EnableContainer();

    // "Copied!" over the version line, where it hides no row; one at a time.
    void ShowCopyToast();

    // The id as shown and copied (the consent controller's form of the cloud identity).
    static std::string DisplayedUserId();

    std::string buttonSwapSound = "switch";
    // The address the more-games row opens when the build sets none.
    static constexpr const char* kMoreGamesUrlKey = "more_games_url"; // env TESSIVO_MORE_GAMES_URL
    static constexpr const char* kMoreGamesUrlDefault = "https://tessivo.example/games";

    static const PropertyTable& Properties();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCloseButton();
    void OnEmojiBtn();
    void OnLanguageChangeButton();
    void OnLoginToFacebookButton();
    void OnAppleLoginButton();
    void onPersonalize();
    void onLegal();
    void OnRateUsButton();
    void OnReviewCalled();
    void OnShareButton();
    void OnMoreGamesButton();
    void OnSupportButton();
    void OnCopyToClipboard();
    void OnEditProfileButton();

    void OnLocalChanged(const Locale& locale);
    void FacebookManager_OnLoginResponse(bool loggedIn);
    void ShowCurrentLanguage();
    void ShowUserId();
    void ShowVersion();
    void ShowAdsRows();
    void OpenScreen(const std::string& name);
    void BindButtons();
    nlohmann::json DumpState();

    // The three switch rows, and the tweens moving each one's fill and knob.
    Link<GameObject> m_tSound, m_tMusic, m_tEmoji;
    struct SwitchTweens {
        Tween fill, knob;
    } m_switchTweens[3];
    Link<Text> m_txtCurrentLang;
    Link<Image> m_currentFlag;
    Link<GameObject> m_fbButton;
    Link<Text> m_fbLoginText;
    Link<Text> m_txtFBRewardCoin;
    Link<GameObject> m_appleSignInButton;
    Link<GameObject> m_adsPersonalize;
    Link<GameObject> m_legal;
    Link<GameObject> m_emojiRow;
    Link<GameObject> m_profile;
    Link<Text> m_txtUID;
    Link<Text> m_txtAppVersion;
    Link<ScrollRect> m_scrollContent;

    // The buttons bound here, and the user-id row.
    Link<Button> m_close, m_rate, m_copy;

    bool m_closing = false;
};

} // namespace tessivo
