/*
 * Fills the settings screen from the stored settings and the services, and turns taps into changed
 * settings, service calls or other screens. Taps arrive in two ways: through actions the
 * constructor registers by name, and through buttons that BindButtons connects on enabling.
 * OnEnable refreshes what may have changed while the screen was hidden, Start fills the login, id
 * and version lines, and a locale event runs the same Show methods again. The sound, music and
 * emoji switches are all drawn by ButtonAnim, which gets the new state only after it has been
 * changed at its source.
 */
#include "shell/SettingsPopup.h"

#include "core/AppServices.h"
#include "core/Config.h"
#include "core/Locator.h"
#include "core/Random.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "locale/LocalizationExtention.h"
#include "online/AWSManager.h"
#include "profile/UserProfile.h"
#include "services/links/ConnectivityLink.h"
#include "services/FacebookManager.h"
#include "services/GDPRController.h"
#include "services/NativeShareController.h"
#include "services/RemoteConfig.h"
#include "ads/GoogleMobileAdsConsentController.h"
#include "shell/AudioManager.h"
#include "shell/ButtonPair.h"
#include "shell/Constants.h"
#include "shell/InputController.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

namespace tessivo {

namespace {

// Names both the template to copy and the copy itself, which ShownToast looks for.
constexpr const char* kToastName = "CustomToast";

bool Online()
{
    // With no connectivity service registered the answer is offline.
    auto* connectivity = Locator::Find<ConnectivityLink>();
    return connectivity && connectivity->IsInternetAvailable();
}

// The gate of the press handlers whose action runs at once.
bool Admit(float blockSeconds)
{
    if (!InputController::canInput())
        return false;
    // Asked for only once the tap is admitted, so a refused tap does not prolong the block.
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(blockSeconds);
    return true;
}

// Accepts null, because a link may lead to no object in the current layout.
void SetActive(GameObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}

} // namespace

SettingsPopup* SettingsPopup::Instance() { return Locator::Find<SettingsPopup>(); }

std::string SettingsPopup::DisplayedUserId()
{
    // Without a cloud manager an empty id is passed on. The id row and the clipboard both take
    // their text from here, so what is copied is what is shown; both treat an empty result as no
    // identity.
    const AWSManager* cloud = AWSManager::Instance();
    return Locator::Get<GDPRController>().GetEncryptedUniqueId(cloud ? cloud->UniqueId() : std::string());
}

SettingsPopup::SettingsPopup()
{
    // Close, rate and the three switches are not registered here, as BindButtons connects them.
    Action("OnLanguageChangeButton", [this] { OnLanguageChangeButton(); });
    Action("OnLoginToFacebookButton", [this] { OnLoginToFacebookButton(); });
    Action("OnAppleLoginButton", [this] { OnAppleLoginButton(); });
    Action("onPersonalize", [this] { onPersonalize(); });
    Action("onLegal", [this] { onLegal(); });
    Action("OnShareButton", [this] { OnShareButton(); });
    Action("OnMoreGamesButton", [this] { OnMoreGamesButton(); });
    Action("OnSupportButton", [this] { OnSupportButton(); });
    Action("OnCopyToClipboard", [this] { OnCopyToClipboard(); });
    Action("OnEditProfileButton", [this] { OnEditProfileButton(); });
    ReportState([this] { return DumpState(); });
}

void SettingsPopup::Awake() { Locator::ProvideFirst<SettingsPopup>(this); }

void SettingsPopup::OnDestroy() { Locator::Withdraw<SettingsPopup>(this); }

void SettingsPopup::OnEnable()
{
    ScreenBase::OnEnable();
    // A close still waiting when the screen was hidden may never reach OnCloseButton; left set,
    // the flag would make the reopened screen ignore its close button.
    m_closing = false;
    Settings& settings = Locator::Get<Settings>();
    // With the setting at 0 both rows are hidden; any other value leaves them as they are.
    if (settings.Get(setting::IsMultiplayerEnabled) == 0) {
        SetActive(m_emojiRow.Get(Owner()), false);
        SetActive(m_profile.Get(Owner()), false);
    }
    m_connections.Add(LocaleManager::OnLocaleChangedEvent, [this](const Locale& locale) { OnLocalChanged(locale); });
    m_connections.Add(FacebookManager::OnLoginResponse, [this](bool loggedIn) { FacebookManager_OnLoginResponse(loggedIn); });
    BindButtons();
    SetOnStartUI();
    // EnableContainer turns scrolling on a quarter of a second after enabling; the dump's
    // "scrolls" entry tells whether it is on.
    Invoke("EnableContainer", 0.25, [this] { EnableContainer(); });
    ShowCurrentLanguage();
    ShowAdsRows();
    // On the first enabling Start is still to come and shows the id itself.
    if (Started())
        ShowUserId(); // a screen kept in the scene shows an identity that came while it was hidden
}

// Reads the widgets rather than the settings behind them, so a script sees what the player sees.
nlohmann::json SettingsPopup::DumpState()
{
    // The knob's position is the state: ButtonAnim puts it at x 30 for on and -30 for off. During
    // a slide the answer changes as the knob passes the middle, and a missing row or knob reads as
    // off.
    auto on = [this](Link<GameObject>& link) {
        GameObject* row = link.Get(Owner());
        GameObject* knob = row ? row->Find("btnOn/btnOn_sliced") : nullptr;
        return knob && RectOf(*knob).AnchoredPosition().x > 0;
    };
    // Also false when a parent is hidden, not just the object itself.
    auto shown = [this](Link<GameObject>& link) {
        GameObject* o = link.Get(Owner());
        return o && o->ActiveInHierarchy();
    };
    auto text = [this](Link<Text>& link) {
        Text* t = link.Get(Owner());
        return t ? t->GetText() : std::string();
    };
    GameObject* toast = ShownToast();
    ScrollRect* scroll = m_scrollContent.Get(Owner());
    // A hidden login row gives an empty string and a hidden id row gives null, so text left in a
    // hidden row is not reported.
    return nlohmann::json {
        { "sound", on(m_tSound) },
        { "music", on(m_tMusic) },
        { "emoji", on(m_tEmoji) },
        { "language", text(m_txtCurrentLang) },
        { "login", shown(m_fbButton) ? text(m_fbLoginText) : std::string() },
        { "loginReward", m_txtFBRewardCoin.Get(Owner()) && m_txtFBRewardCoin.Get(Owner())->Owner().Parent()->ActiveInHierarchy() },
        { "personalizedAds", shown(m_adsPersonalize) },
        { "userId", m_copy.Get(Owner()) && m_copy.Get(Owner())->Owner().ActiveInHierarchy() ? nlohmann::json(text(m_txtUID))
                                                                                            : nlohmann::json() },
        { "version", text(m_txtAppVersion) },
        { "scrolls", scroll && scroll->Enabled() },
        { "toast", toast != nullptr },
    };
}

void SettingsPopup::Start()
{
    NormalOnlyFBFlow();
    ShowUserId();
    ShowVersion();
}

void SettingsPopup::BindButtons()
{
    // A button the layout lacks is skipped. The handler is a pointer to a member function, so one
    // helper serves all the buttons.
    auto bind = [this](Button* button, void (SettingsPopup::*handler)()) {
        if (button)
            m_connections.Add(button->OnClick, [this, handler] { (this->*handler)(); });
    };
    // The switches are linked as whole rows, and the row itself carries the button.
    auto rowButton = [this](Link<GameObject>& row) {
        GameObject* o = row.Get(Owner());
        return o ? o->GetComponent<Button>() : nullptr;
    };
    bind(m_close.Get(Owner()), &SettingsPopup::OnCloseButtonPressed);
    bind(rowButton(m_tSound), &SettingsPopup::OnSoundBtnPressed);
    bind(rowButton(m_tMusic), &SettingsPopup::OnMusicBtnPressed);
    bind(rowButton(m_tEmoji), &SettingsPopup::OnEmojiBtnPressed);
    bind(m_rate.Get(Owner()), &SettingsPopup::OnRateUsButtonPressed);
}

// Press handlers

void SettingsPopup::OnCloseButtonPressed()
{
    // One close at a time: a second tap while the first waits would, once this
    // screen is gone, close the one beneath it.
    if (m_closing)
        return;
    // The flag goes up only when Press returns true. After a refused tap no OnCloseButton would
    // follow to lower it, and the close button would stay dead.
    if (ButtonPair::Press(*this, "OnCloseButton", [this] { OnCloseButton(); }, 0.5f, ButtonPair::Sound::Close, 0.75f))
        m_closing = true;
}

void SettingsPopup::OnSoundBtnPressed()
{
    if (!Admit(0.5f))
        return;
    // Played before the toggle: turning sound off still clicks, turning it on is silent.
    if (UIAudioController* sound = UIAudioController::Instance())
        sound->OnPlayAudioOneShot(buttonSwapSound);
    AudioManager::ToggleSoundStatus();
    // Read after the toggle, so the switch slides to the new state.
    ButtonAnim(m_tSound.Get(Owner()), AudioManager::SoundStatus, 0.15f);
}

void SettingsPopup::OnMusicBtnPressed()
{
    if (!Admit(0.5f))
        return;
    if (UIAudioController* sound = UIAudioController::Instance())
        sound->OnPlayAudioOneShot(buttonSwapSound);
    // The toggle comes before the status is read below, or the switch would be drawn in its old
    // state.
    AudioManager::ToggleMusicStatus();
    ButtonAnim(m_tMusic.Get(Owner()), AudioManager::MusicStatus, 0.15f);
}

void SettingsPopup::OnEmojiBtnPressed()
{
    if (!Admit(1.f))
        return;
    if (UIAudioController* sound = UIAudioController::Instance())
        sound->OnPlayAudioOneShot(buttonSwapSound);
    OnEmojiBtn();
}

void SettingsPopup::OnRateUsButtonPressed()
{
    // Asked before the flag is raised: a refused tap never reaches OnRateUsButton, so nothing
    // would be scheduled to lower the flag again.
    if (!InputController::canInput())
        return;
    // Set first, so leaving for the store page does not count as going to the background.
    if (UserProfile* profile = UserProfile::Instance())
        profile->isNativePopupOpens = true;
    ButtonPair::Press(*this, "OnRateUsButton", [this] { OnRateUsButton(); });
}

// Actions

void SettingsPopup::OpenScreen(const std::string& name)
{
    // Without a stack the request is dropped silently.
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen(name, false, true);
}

void SettingsPopup::OnCloseButton()
{
    // Lowered before the check below, so a close that comes to nothing leaves the button working.
    m_closing = false;
    if (!ButtonPair::IsOnTop(Owner().Name()))
        return; // already closed, or something opened over it meanwhile
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
}

void SettingsPopup::OnEmojiBtn()
{
    Settings& settings = Locator::Get<Settings>();
    // Only a stored 1 counts as on, here and in SetOnStartUI: 1 becomes 0, and 0 or any other
    // value becomes 1.
    const int value = settings.Get(setting::IsEmojiEnabled) == 1 ? 0 : 1;
    settings.Set(setting::IsEmojiEnabled, value);
    ButtonAnim(m_tEmoji.Get(Owner()), value == 1, 0.15f);
}

void SettingsPopup::OnLanguageChangeButton() { OpenScreen("SelectLanguage"); }

void SettingsPopup::OnLoginToFacebookButton()
{
    // The connection is checked first, so even a logged-in player gets the connection popup when
    // offline, not the one for disconnecting.
    if (!Online())
        OpenScreen("ConnectionLostPopup");
    else if (Locator::Get<FacebookManager>().IsUserLoggedIn())
        OpenScreen("DisconnectingFromFacebookPopup");
    else
        Locator::Get<FacebookManager>().Login(); // the outcome comes as OnLoginResponse
}

void SettingsPopup::OnAppleLoginButton()
{
    if (!Online())
        OpenScreen("ConnectionLostPopup");
}

void SettingsPopup::onPersonalize()
{
    // The consent controller's own privacy options come first where it offers them. Otherwise the
    // current status picks the popup, and a true status opens the one named Off.
    if (auto* consent = Locator::Find<GoogleMobileAdsConsentController>(); consent && consent->privacyButton())
        consent->OpenPrivacyOptions();
    else if (Locator::Get<GDPRController>().AdsPersonalizedStatus())
        OpenScreen("PersonalizeOfferOff");
    else
        OpenScreen("PersonalizeOfferOn");
}

void SettingsPopup::onLegal() { OpenScreen("PersonalizeOfferLegal"); }

void SettingsPopup::OnRateUsButton()
{
    if (UserProfile* profile = UserProfile::Instance())
        profile->OnRateus();
    // Lowers the flag raised in OnRateUsButtonPressed three seconds later, however the rating
    // went.
    Invoke("OnReviewCalled", 3, [this] { OnReviewCalled(); });
}

void SettingsPopup::OnReviewCalled()
{
    if (UserProfile* profile = UserProfile::Instance())
        profile->isNativePopupOpens = false;
}

void SettingsPopup::OnShareButton()
{
    // Used only when the locator has no generator. Being static, it carries its sequence on from
    // one share to the next instead of starting afresh.
    static Random own;
    Random* random = Locator::Find<Random>();
    // Below(2) gives 0 or 1, so n is 1 or 2 and picks one of the two share texts.
    const int n = 1 + static_cast<int>((random ? *random : own).Below(2));
    const char* id = n == 1 ? "txtShare_GeneralShare1" : "txtShare_GeneralShare2";
    Locator::Get<NativeShareController>().ShareWithImage(LocalizationExtention::GetTextFromID(id));
}

void SettingsPopup::OnMoreGamesButton()
{
    // The configured address wins; the built-in default serves when the key has no value.
    Locator::Get<AppServices>().OpenURL(Locator::Get<Config>().Get(kMoreGamesUrlKey, kMoreGamesUrlDefault));
}

void SettingsPopup::OnSupportButton() { OpenScreen("SupportPopup"); }

void SettingsPopup::OnEditProfileButton() { OpenScreen("EditProfilePopup"); }

void SettingsPopup::OnCopyToClipboard()
{
    // Without a cloud identity there is nothing to copy, and no copy to confirm.
    const std::string id = DisplayedUserId();
    if (id.empty())
        return;
    Locator::Get<AppServices>().SetClipboard(id);
    ShowCopyToast();
}

void SettingsPopup::ShowCopyToast()
{
    if (ShownToast())
        return; // the toast still showing confirms this copy too
    GameObject* holder = ToastHolder();
    // The copy is made directly under the holder, which is where ShownToast searches.
    GameObject* toast = Templates::Instantiate(kToastName, holder, &GetScene());
    if (!toast)
        return;
    RectTransform& rt = RectOf(*toast);
    rt.SetLocalScale({ 1, 1, 1 });
    // Anchors in opposite corners and zero offsets stretch the toast over its whole holder.
    rt.SetAnchors({ 0, 0 }, { 1, 1 });
    rt.SetOffsetMin({ 0, 0 });
    rt.SetOffsetMax({ 0, 0 });
    // ShownToast finds the toast by this name, so it is set whatever name the copy came with;
    // without it each further copy could stack another toast.
    toast->SetName(kToastName);
    // Skipped when the popup itself is the holder, since there is then no version line to centre
    // the card on.
    if (GameObject* bg = toast->Find("img-bg"); bg && holder != &Owner()) {
        // Over the version line under the list, in either layout: it hides no row of the list.
        RectTransform& card = RectOf(*bg);
        // With both anchors on one point the card no longer stretches with its holder.
        card.SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
        card.SetPivot({ 0.5f, 0.5f });
        card.SetAnchoredPosition({ 0, 0 });
    }
}

GameObject* SettingsPopup::ToastHolder()
{
    // Placing and finding the toast both go through here, so they agree on the parent. Without a
    // version line the popup itself holds the toast.
    Text* version = m_txtAppVersion.Get(Owner());
    return version ? &version->Owner() : &Owner();
}

GameObject* SettingsPopup::ShownToast()
{
    // A toast already being destroyed is passed over, so a copy made at that moment gets a new
    // one.
    GameObject* holder = ToastHolder();
    for (std::size_t i = 0; i < holder->ChildCount(); ++i)
        if (holder->Child(i)->Name() == kToastName && !holder->Child(i)->IsDestroying())
            return holder->Child(i);
    return nullptr;
}

// Layout

void SettingsPopup::ButtonAnim(GameObject* t, bool status, float delay)
{
    if (!t)
        return;
    // The order here fixes which entry of m_switchTweens belongs to which row: 0 for sound, 1 for
    // music, 2 for emoji. Another object would still be moved, but its tweens would not be
    // remembered and so could not be stopped.
    GameObject* rows[] = { m_tSound.Get(Owner()), m_tMusic.Get(Owner()), m_tEmoji.Get(Owner()) };
    SwitchTweens* which = nullptr;
    for (int i = 0; i < 3; ++i)
        if (rows[i] == t)
            which = &m_switchTweens[i];
    GameObject* fillObject = t->Find("btnOn/btnEnable_sliced");
    GameObject* knobObject = t->Find("btnOn/btnOn_sliced");
    Image* fill = fillObject ? fillObject->GetComponent<Image>() : nullptr;
    const float alpha = status ? 1.f : 0.f;
    // Only x depends on the state; y stays where the layout put it. DumpState reads the sign of x,
    // so on has to remain positive and off negative.
    const Vec2 knobAt { status ? 30.f : -30.f, knobObject ? RectOf(*knobObject).AnchoredPosition().y : 0.f };
    // A tween left from an earlier tap would pull against the new one, or overwrite the values set
    // at once below.
    if (which) {
        which->fill.Kill();
        which->knob.Kill();
    }
    // Zero means no animation: the end state is set directly and no tween is kept.
    if (delay <= 0) {
        if (fill)
            fill->SetAlpha(alpha);
        if (knobObject)
            RectOf(*knobObject).SetAnchoredPosition(knobAt);
        return;
    }
    // The fill and the knob are handled separately, so a row lacking one still animates the other;
    // an empty Tween then takes the missing one's place.
    Tween fade = fill ? TweenTo(*fill, "alpha", alpha, delay).SetEase(Ease::Linear) : Tween {};
    Tween slide = knobObject ? TweenTo(RectOf(*knobObject), "anchoredPosition", knobAt, delay).SetEase(Ease::Linear) : Tween {};
    if (which) {
        which->fill = fade;
        which->knob = slide;
    }
}

void SettingsPopup::SetOnStartUI()
{
    // Zero delay, so the screen opens with its switches already in place instead of sliding there.
    ButtonAnim(m_tSound.Get(Owner()), AudioManager::SoundStatus, 0);
    ButtonAnim(m_tMusic.Get(Owner()), AudioManager::MusicStatus, 0);
    ButtonAnim(m_tEmoji.Get(Owner()), Locator::Get<Settings>().Get(setting::IsEmojiEnabled) == 1, 0);
}

// Runs from Start, after each login response and after a locale change, so both login states set
// the badge and the text outright and do not rely on what was shown before.
void SettingsPopup::NormalOnlyFBFlow()
{
    SetActive(m_appleSignInButton.Get(Owner()), false);
    GameObject* row = m_fbButton.Get(Owner());
    if (!Constants::IsFacebookAvailable) {
        SetActive(row, false);
        return;
    }
    SetActive(row, true);
    Text* reward = m_txtFBRewardCoin.Get(Owner());
    // The badge is the parent of the amount, so hiding it takes the number and whatever surrounds
    // it away together.
    GameObject* badge = reward ? reward->Owner().Parent() : nullptr;
    if (reward)
        reward->SetText(std::to_string(Locator::Get<RemoteConfig>().remoteConfigData().fb_login_reward));
    // The reward badge shows only while the player is logged out.
    if (Locator::Get<FacebookManager>().IsUserLoggedIn()) {
        SetActive(badge, false);
        LocalizationExtention::setTextWithID(m_fbLoginText.Get(Owner()), "txtLogoutFB");
    } else {
        SetActive(badge, true);
        LocalizationExtention::setTextWithID(m_fbLoginText.Get(Owner()), "txt_continueWithFB");
        if (UserProfile* profile = UserProfile::Instance())
            profile->playerDisplayImage = profile->defaultPhoto;
    }
}

void SettingsPopup::FacebookManager_OnLoginResponse(bool loggedIn)
{
    NormalOnlyFBFlow();
    // The call above goes by IsUserLoggedIn and returns early where Facebook is unavailable, so a
    // failed response resets the photo here whichever way that went.
    if (!loggedIn)
        if (UserProfile* profile = UserProfile::Instance())
            profile->playerDisplayImage = profile->defaultPhoto;
}

void SettingsPopup::EnableContainer()
{
    if (ScrollRect* scroll = m_scrollContent.Get(Owner()))
        scroll->SetEnabled(true);
    ShowVersion();
}

void SettingsPopup::ShowCurrentLanguage()
{
    const std::string name = Locator::Get<Settings>().Get(setting::CurrentLanguage);
    // The language's own title ("Deutsch"), as the picker lists it; the stored key where the list lacks it.
    const Locale* locale = nullptr;
    if (LocaleManager* manager = LocaleManager::Instance())
        locale = manager->GetLocaleFromName(name);
    if (Text* text = m_txtCurrentLang.Get(Owner()))
        text->SetText(locale && !locale->languageTitle.empty() ? locale->languageTitle : name);
    // An unknown language, or one without a flag, leaves the picture already there.
    if (Image* flag = m_currentFlag.Get(Owner()); flag && locale && !locale->languageFlag.empty())
        flag->SetSprite(locale->languageFlag);
}

// The id row shows only once the player has a cloud identity: an empty id is no id to show or copy.
void SettingsPopup::ShowUserId()
{
    const std::string id = DisplayedUserId();
    if (Button* row = m_copy.Get(Owner()))
        row->Owner().SetActive(!id.empty());
    Text* line = m_txtUID.Get(Owner());
    // Without an id the hidden line keeps its old text. With the id abc it reads as the translated
    // label followed by " : abc".
    if (line && !id.empty())
        line->SetText(LocalizationExtention::GetTextFromID("txtUserId") + " : " + id);
}

void SettingsPopup::ShowVersion()
{
    if (Text* line = m_txtAppVersion.Get(Owner()))
        line->SetText(LocalizationExtention::GetTextFromID("txt_version") + " " + Locator::Get<AppServices>().Version());
}

void SettingsPopup::ShowAdsRows()
{
    GameObject* ads = m_adsPersonalize.Get(Owner());
    auto* consent = Locator::Find<GoogleMobileAdsConsentController>();
    // The row needs a connection, a consent controller and no consent error; a missing one hides
    // it. As the controller is part of the test, it can be used below without another check.
    const bool show = Online() && consent && !consent->isUserConsentInfoError();
    if (show)
        consent->UpdatePrivacyButton_FromSettings();
    SetActive(ads, show);
    // The legal row is always last and personalised ads the one before it.
    if (ads)
        ads->SetAsLastSibling();
    // Moved after the ads row, because the last one moved ends up at the bottom.
    if (GameObject* legal = m_legal.Get(Owner()))
        legal->SetAsLastSibling();
}

void SettingsPopup::OnLocalChanged(const Locale&)
{
    // These lines hold translated text written by code, so they must be written again. The locale
    // passed in is ignored: the language name is read from the settings, which therefore have to
    // hold the new language before the event is raised.
    ShowCurrentLanguage();
    NormalOnlyFBFlow();
    ShowUserId();
    ShowVersion();
}

const PropertyTable& SettingsPopup::Properties()
{
    using P = PropertyOf<SettingsPopup>;
    // Built on the first call and shared afterwards. The keys are separate from the member names,
    // as with tSound for m_tSound, so renaming a member must leave its key alone.
    static const PropertyTable table {
        P::Path("tSound", &SettingsPopup::m_tSound),
        P::Path("tMusic", &SettingsPopup::m_tMusic),
        P::Path("tEmoji", &SettingsPopup::m_tEmoji),
        P::Field("buttonSwapSound", &SettingsPopup::buttonSwapSound),
        P::Path("txt_CurrentLang", &SettingsPopup::m_txtCurrentLang),
        P::Path("currentFlag", &SettingsPopup::m_currentFlag),
        P::Path("fbButton", &SettingsPopup::m_fbButton),
        P::Path("fbLoginText", &SettingsPopup::m_fbLoginText),
        P::Path("txtFBRewardCoin", &SettingsPopup::m_txtFBRewardCoin),
        P::Path("AppleSignInButton", &SettingsPopup::m_appleSignInButton),
        P::Path("AdsPersonalize", &SettingsPopup::m_adsPersonalize),
        P::Path("Legal", &SettingsPopup::m_legal),
        P::Path("Emoji", &SettingsPopup::m_emojiRow),
        P::Path("Profile", &SettingsPopup::m_profile),
        P::Path("txtUID", &SettingsPopup::m_txtUID),
        P::Path("txtAppVersion", &SettingsPopup::m_txtAppVersion),
        P::Path("scrollContent", &SettingsPopup::m_scrollContent),
        P::Path("close", &SettingsPopup::m_close),
        P::Path("rate", &SettingsPopup::m_rate),
        P::Path("copy", &SettingsPopup::m_copy),
    };
    return table;
}

} // namespace tessivo
