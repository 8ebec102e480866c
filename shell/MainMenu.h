#pragma once

#include "core/Locator.h"
#include "core/Math.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/ui/Screen.h"
#include "shell/ScreenBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessivo {

class Button;
class RectTransform;
class Text;
struct Locale;

// The home screen "MainMenu", at the bottom of the screen stack. Before its
// first frame it pushes itself and shows the first-run consent screen over
// itself; every enable starts its timetable of delayed checks and the popup
// scheduler, which offers the social login and the daily reward at most once
// while the menu lives. Its buttons open the other screens and start games on
// the two boards; its indicators follow the tournament, the achievements, the
// hexagonal board's lock, the game services, the banner and the orientation.
// Its parts are named in its template.
class MainMenu final : public ScreenBase {
public:
    MainMenu();

    // The first menu made; none before it or once it is gone.
    static MainMenu* Instance() { return Locator::Find<MainMenu>(); }

    // Names of the scheduler's popups already offered while this menu lives.
    std::vector<std::string> PopUpShowInSessionList;
    bool isLeaderboardAvail = false;
    int notificationStatus = 0;
    Vec2 bottomposition;

    // Start-up and the scheduler.
    void CheckForOtherPopups();
    void CallFBLoginPopup();
    void CallDailyRewardScreen();
    Routine CallRateUsPopup(std::string fromScreen);
    void OnGameLaunchClassicMode();
    void CheckForDelete();
    void SpawnPersonaizeAlert();
    void OnCustomizeHelpTip();
    void UpdateCanvas();
    void CheckForRateUS();
    // The menu's own rate button, which CheckForRateUS shows and hides.
    GameObject* RateUsButton() { return RateUsBtn.Get(Owner()); }
    void CallRateUsFromOtherScreens() {}
    void SpotAdsDisplay() {}

    // Buttons: the press halves (the template's buttons declare theirs) and their actions.
    void OnClassicEndlessButtonPressed();
    void OnClassicEndless();
    void OnClassicFun_HexButtonPressed();
    void OnClassicFun_Hex();
    void OnLevelModeButtonPressed();
    void OnLevelModeButton();
    void OnAddCoinButtonPressed();
    void OnAddCoinButton();
    void OnSettingButtonPressed();
    void OnSettingButton();
    void OnMoreAppsButtonPressed();
    void OnMoreAppsButton();
    void OnCustomizeButtonPressed();
    void OnCustomizeShop();
    void OnLeaderboardButtonClick();
    void OpenLeaderboard();
    void OnAchievementButtonPressed();
    void OnAchievementButton();
    void OnGPGSBtnPressed();
    void OnFacebookButtonPressed();
    void OnFacebookButton();
    void OnRateUsButtonPressed();
    void OnRateUsButton();
    void OnMultiplayerButtonPressed();
    void OnAchievementHelpBG();
    void ShowAchievement();
    void OnSignInButton();
    void OnContinueButtonFromLeaderboard(int modeNo);
    void OnModeButtonPressed(const std::string& modetype);
    void StartGameplay();
    // The sound designers' screen; its control shows only in a development build.
    void ReplaceSoundPopupCalling();

    // Indicators.
    void TournamentStart();
    void TournamentBadgeOnOff();
    void TournamentClose();
    void OnNotificationStatus();
    void SetLevelModeInfo();
    void OnLocalChanged(const Locale& locale);
    void UpdateLevelNoOnFBSync();
    void SetUIofGPGSBtn();
    void SetUIofGPGSBtnCall(bool isLogin) { SetUIofGPGSBtn(); }
    void OnBannerAdsShowing(bool showing);
    void OrientationChange(ScreenOrientation orient);
    void SpotAdShow();
    void EnableWSASale() {}
    // The multiplayer stake into the profile; the menu has no multiplayer game to call it yet.
    void multiplayerbetValueSet();

    // The tip bubble of the locked hexagonal button is showing.
    bool TipShown() const;

    static const PropertyTable& Properties();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine StartRoutine();
    Routine StartAnimation();
    Routine DelayCallIAC();
    bool IsOnTop() const;
    nlohmann::json DumpState();
    void ConnectButtons();
    void ShowTip();
    void ShowAchievementOrSignIn();
    int UnlockScore() const;
    void SetUnlockDescription();
    void ShowSideButtons(bool shown);

    // Parts of the template.
    Link<GameObject> MainContainer;
    Link<RectTransform> img_MainLogo;
    Link<GameObject> TempbtnForMac;
    Link<RectTransform> btnSetting; // its parent is the bottom bar
    Link<RectTransform> btnCustmize;
    Link<RectTransform> btnLeaderboard; // its parent holds the row's grid
    Link<GameObject> Btn_GPGS;
    Link<GameObject> imgLogin;       // on Btn_GPGS: sign in
    Link<GameObject> imgAchievement; // on Btn_GPGS: the achievements list
    Link<GameObject> RateUsBtn;
    Link<GameObject> achievementNotification;
    Link<GameObject> leaderboardNotification;
    Link<Text> txt_unlockDesc; // its parent is the tip bubble
    Link<GameObject> img_LockIcon;
    Link<GameObject> img_HexaIcon;
    Link<Text> txt_UnlockDetail;
    Link<RectTransform> txt_Hexa;
    Link<GameObject> SpotAdPort;
    Link<GameObject> SpotAdPort_Windows;
    Link<GameObject> BTN_SingleDaySale;

    // Buttons the template may name that declare no action there: each is bound to its press half (ButtonRows).
    Link<Button> m_levelModeButton, m_achievementButton, m_facebookButton, m_multiplayerButton, m_achievementHelpBG,
        m_replaceSoundButton;
    struct ButtonRow {
        const char* name;
        Link<Button> MainMenu::*button;
        void (MainMenu::*pressed)();
    };
    static const std::vector<ButtonRow>& ButtonRows();
};

} // namespace tessivo
