// The home screen's buttons and the games they start.

#include "shell/MainMenu.h"

#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "economy/CustomizeShopTabs.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/UserProfile.h"
#include "services/FacebookManager.h"
#include "services/GameServices.h"
#include "shell/ButtonPair.h"
#include "shell/Constants.h"
#include "shell/InputController.h"
#include "wsa/links/CrossPromotionLink.h"
#include "shell/links/HelpInfoLink.h"
#include "shell/LoadingContent.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

namespace tessivo {

namespace {
using Sound = ButtonPair::Sound;
// Looked up at every call instead of being kept in a static, so no reference here can outlive the
// settings object.
Settings& Stored() { return Locator::Get<Settings>(); }
// Only behind IsOnTop(), which is false without a stack.
StackManager& Stack() { return *StackManager::Instance(); }
} // namespace

// A row holds member pointers, not objects, so one table, built on first use, serves whichever
// menu ConnectButtons applies it to. A new row is connected without further code there.
const std::vector<MainMenu::ButtonRow>& MainMenu::ButtonRows()
{
    static const std::vector<ButtonRow> rows {
        { "levelModeButton", &MainMenu::m_levelModeButton, &MainMenu::OnLevelModeButtonPressed },
        { "achievementButton", &MainMenu::m_achievementButton, &MainMenu::OnAchievementButtonPressed },
        { "facebookButton", &MainMenu::m_facebookButton, &MainMenu::OnFacebookButtonPressed },
        { "multiplayerButton", &MainMenu::m_multiplayerButton, &MainMenu::OnMultiplayerButtonPressed },
        { "achievementHelpBG", &MainMenu::m_achievementHelpBG, &MainMenu::OnAchievementHelpBG },
        { "replaceSoundButton", &MainMenu::m_replaceSoundButton, &MainMenu::ReplaceSoundPopupCalling },
    };
    return rows;
}

// The strings are the contract with the press handlers below: OnSettingButtonPressed runs
// "OnSettingButton", so renaming one side alone breaks the button. Handlers that go through
// ButtonPair::Press bring their own callable and need no entry here.
MainMenu::MainMenu()
{
    Action("OnClassicEndless", [this] { OnClassicEndless(); });
    Action("OnClassicFun_Hex", [this] { OnClassicFun_Hex(); });
    Action("OnAddCoinButton", [this] { OnAddCoinButton(); });
    Action("OnSettingButton", [this] { OnSettingButton(); });
    Action("OnMoreAppsButton", [this] { OnMoreAppsButton(); });
    // The help link is looked up when the callable runs, not when the menu is built, and without
    // one there is nothing to skip.
    Action("OnCustomizeShop", [this] { OnCustomizeShop(); }, [] {
        if (auto* help = Locator::Find<HelpInfoLink>())
            help->OnSkipButton();
    });
    Action("OpenLeaderboard", [this] { OpenLeaderboard(); }, [this] {
        if (GameObject* badge = leaderboardNotification.Get(Owner()))
            badge->SetActive(false);
    });
    // Reached in two ways: by name from OnGPGSBtnPressed, and directly from the delayed call that
    // OnAchievementButton sets up.
    Action("ShowAchievementOrSignIn", [this] { ShowAchievementOrSignIn(); });
    Action("OnRateUsButton", [this] { OnRateUsButton(); });
    ReportState([this] { return DumpState(); });
}

void MainMenu::ConnectButtons()
{
    // The lambda copies the row's method pointer, so it does not depend on the loop variable after
    // ConnectButtons returns.
    for (const ButtonRow& row : ButtonRows())
        ButtonPair::Bind(m_connections, *this, this->*row.button, [this, pressed = row.pressed] { (this->*pressed)(); });
}

void MainMenu::OnClassicEndlessButtonPressed() { Run("OnClassicEndless"); }

// Writes the mode and the 8 by 8 board into the profile before StartGameplay, which passes no
// board of its own. The guard comes first, so a refused tap leaves the profile as it was.
void MainMenu::OnClassicEndless()
{
    UserProfile* profile = UserProfile::Instance();
    if (!IsOnTop() || !profile)
        return;
    profile->thisMode = GameMode::ClassicSquare;
    profile->column = 8;
    profile->row = 8;
    StartGameplay();
}

void MainMenu::OnClassicFun_HexButtonPressed() { Run("OnClassicFun_Hex"); }

void MainMenu::OnClassicFun_Hex()
{
    UserProfile* profile = UserProfile::Instance();
    if (!IsOnTop() || !profile)
        return;
    // Exactly 1 opens the hexagonal game; with any other stored value the profile stays untouched
    // and the tap ends in the unlock tip.
    if (Stored().Get(setting::HexaModeUnlocked) == 1) {
        profile->row = 9; // the columns stay as the last square game left them
        profile->thisMode = GameMode::ClassicHexa;
        StartGameplay();
        return;
    }
    ShowTip();
}

// The unlock tip pops up, stays 4.5 s and shrinks away; a tap while it shows does nothing.
void MainMenu::ShowTip()
{
    // The text's parent is the bubble that gets scaled, so a text without a parent has nothing to
    // show.
    Text* description = txt_unlockDesc.Get(Owner());
    if (!description || !description->Owner().Parent() || TipShown())
        return;
    RectTransform& bubble = RectOf(*description->Owner().Parent());
    // From tap to gone takes 0.35 + 4.5 + 0.35 = 5.2 seconds. The second tween starts from the
    // first one's completion, when the bubble may no longer exist; hence the Ref, tested before
    // use.
    TweenTo(bubble, "scale", Vec3 { 1, 1, 1 }, 0.35f).SetEase(Ease::OutBack).OnComplete([this, bubble = Ref<RectTransform>(&bubble)] {
        if (bubble)
            TweenTo(*bubble, "scale", Vec3 { 0, 0, 0 }, 0.35f).SetDelay(4.5f).SetEase(Ease::InBack);
    });
}

// Visibility is read from the bubble's scale instead of a separate flag, so it follows the tweens
// of ShowTip, the growing and shrinking phases included.
bool MainMenu::TipShown() const
{
    // The link is resolved through a non-const reference, which this const method can't get
    // without the cast.
    auto& description = const_cast<Link<Text>&>(txt_unlockDesc);
    Text* text = description.Get(Owner());
    if (!text || !text->Owner().Parent())
        return false;
    const Vec3 s = RectOf(*text->Owner().Parent()).LocalScale();
    // Compares the squared length, which needs no root and tolerates rounding left by a tween:
    // full scale gives 3, while 0.000001 on each axis gives 3e-12 and counts as hidden.
    return s.x * s.x + s.y * s.y + s.z * s.z >= 1e-10f;
}

void MainMenu::OnLevelModeButtonPressed()
{
    // The pending daily reward call is cancelled only if Press returns true; a refused press
    // leaves it scheduled.
    if (ButtonPair::Press(*this, "OnLevelModeButton", [this] { OnLevelModeButton(); }, 1, Sound::Tap, 0.75f))
        CancelInvoke("CallDailyRewardScreen");
}

// Closes the menu's turn on the stack, raises the loading veil and then opens either the episode
// list or the first game. All conditions are tested before the profile changes.
void MainMenu::OnLevelModeButton()
{
    UserProfile* profile = UserProfile::Instance();
    if (!IsOnTop() || !profile || Stored().Get(setting::LevelModeUnlocked) != 1)
        return;
    profile->thisMode = GameMode::LevelMode;
    Stack().OnBackButtonPressed(true);
    LoadingContent::SetShown(true);
    Constants::IsEpisodeAvailable = true;
    // The list is skipped only for a player with no tutorial flag who is still at level 1. Flag 0
    // with last level 3 opens "EpisodeScreen"; flag 0 with last level 1 goes straight to
    // "Gameplay".
    if (Stored().Get(setting::LevelModeTutorialHelp) != 0 || profile->LastUnlockLevel != 1) {
        Stack().SpawnUIScreen("EpisodeScreen", false, true);
    } else {
        Stack().SpawnUIScreen("Gameplay", false, true);
        LoadingContent::SetShown(true);
    }
}

void MainMenu::OnAddCoinButtonPressed() { Run("OnAddCoinButton"); }

void MainMenu::OnAddCoinButton()
{
    if (IsOnTop())
        StackManager::OpenShopScreen();
}

void MainMenu::OnSettingButtonPressed() { Run("OnSettingButton"); }

void MainMenu::OnSettingButton()
{
    if (IsOnTop())
        Stack().SpawnUIScreen("SettingsPopup", false, true);
}

void MainMenu::OnMoreAppsButtonPressed() { Run("OnMoreAppsButton"); }

void MainMenu::OnMoreAppsButton()
{
    if (!IsOnTop())
        return;
    auto* promotion = Locator::Find<CrossPromotionLink>();
    // A missing promotion link counts the same as having no ad available: both lead to the offline
    // screen.
    Stack().SpawnUIScreen(promotion && promotion->IsSpotAdAvailable() ? "MoreGamesMainMenu" : "MoreGamesOfflineFinal", false, true);
}

void MainMenu::OnCustomizeButtonPressed() { Run("OnCustomizeShop"); }

void MainMenu::OnCustomizeShop()
{
    if (!IsOnTop())
        return;
    // The tab can be set only on a shop that was really spawned and carries the tabs component, so
    // both results are tested.
    if (GameObject* shop = Stack().SpawnUIScreen(CustomizeShopTabs::ScreenName, false, 0, true, false))
        if (auto* tabs = shop->GetComponent<CustomizeShopTabs>())
            tabs->setTab(Origin::none); // the tab the player opened last
}

void MainMenu::OnLeaderboardButtonClick() { Run("OpenLeaderboard"); }

void MainMenu::OpenLeaderboard()
{
    if (!IsOnTop())
        return;
    // Stored before the popup is spawned, so the value is already in place while the popup starts.
    Stored().Set(setting::CompeteWithOther, 1);
    Stack().SpawnUIScreen("LeaderboardPopup", false, true);
}

void MainMenu::OnAchievementButtonPressed()
{
    ButtonPair::Press(*this, "OnAchievementButton", [this] { OnAchievementButton(); });
}

void MainMenu::OnAchievementButton()
{
    // Waits for the shared delay before acting, and looks for the game services after that wait,
    // not at the tap.
    Invoke("ShowAchievementOrSignIn", Constants::MethodInvokeDelay(), [this] { ShowAchievementOrSignIn(); });
}

void MainMenu::OnGPGSBtnPressed() { Run("ShowAchievementOrSignIn"); }

void MainMenu::ShowAchievementOrSignIn()
{
    auto* services = Locator::Find<GameServices>();
    // Three outcomes: signed in shows the platform's list, signed out starts the login, and no
    // services at all falls through to OnSignInButton, which opens our own screen.
    if (services && services->isGPGSLogin())
        ShowAchievement();
    else
        OnSignInButton();
}

void MainMenu::ShowAchievement()
{
    if (auto* services = Locator::Find<GameServices>())
        services->ShowAchievementsList();
}

// Without a game-services platform (the desktop) there is nothing to sign in
// to: the player gets our own achievements screen.
void MainMenu::OnSignInButton()
{
    if (auto* services = Locator::Find<GameServices>())
        services->Login();
    else if (IsOnTop())
        Stack().SpawnUIScreen("AchievementScreen", false, true);
}

void MainMenu::OnFacebookButtonPressed()
{
    ButtonPair::Press(*this, "OnFacebookButton", [this] { OnFacebookButton(); });
}

// Starts a login only for a player who is not logged in yet; for one who is, the tap changes
// nothing.
void MainMenu::OnFacebookButton()
{
    UserProfile* profile = UserProfile::Instance();
    // A missing profile is treated like a missing connection, because the profile is what answers
    // the internet question. The popup needs a stack but not the menu on top of it.
    if (!profile || !profile->isInternetAvailable() || !Constants::IsFacebookAvailable) {
        if (StackManager* stack = StackManager::Instance())
            stack->SpawnUIScreen("ConnectionLostPopup", false, true);
        return;
    }
    if (auto* social = Locator::Find<FacebookManager>(); social && !social->IsUserLoggedIn())
        social->Login();
}

void MainMenu::OnRateUsButtonPressed() { Run("OnRateUsButton"); }

void MainMenu::OnRateUsButton()
{
    // The flag is stored and the button hidden whether or not a profile exists to be told about
    // it.
    Stored().Set(setting::RateUsDone, 1);
    if (GameObject* rate = RateUsBtn.Get(Owner()))
        rate->SetActive(false);
    if (UserProfile* profile = UserProfile::Instance())
        profile->OnRateus();
}

// The menu has no multiplayer action: the tap only blocks input and sounds.
void MainMenu::OnMultiplayerButtonPressed() { ButtonPair::Press(*this, "OnMultiplayerButton", [] {}); }

void MainMenu::ReplaceSoundPopupCalling()
{
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen("ReplaceSound", false, true);
}

void MainMenu::OnAchievementHelpBG()
{
    // While input is already blocked the tap must not start another half second of blocking.
    if (!InputController::canInput())
        return;
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(0.5f);
}

// Mode 0 is the square board and every other number the hexagonal one. The methods are called
// directly, not through Run, but their own checks still apply, so a locked hexagonal board gives
// the tip here too.
void MainMenu::OnContinueButtonFromLeaderboard(int modeNo)
{
    if (modeNo != 0)
        OnClassicFun_Hex();
    else
        OnClassicEndless();
}

void MainMenu::OnModeButtonPressed(const std::string& modetype)
{
    (void)modetype; // the profile has no shapes to choose between
    // Mode, rows and columns are whatever the profile already holds, since nothing is set here.
    StartGameplay();
}

// The menu stays at the bottom of the stack, hidden, under the game.
void MainMenu::StartGameplay()
{
    StackManager* stack = StackManager::Instance();
    if (!stack)
        return;
    // The menu has to step back before "Gameplay" is pushed, or the back call would hit the game
    // instead. The veil is raised last, over the new screen.
    stack->OnBackButtonPressed(true);
    stack->SpawnUIScreen("Gameplay", false, true);
    LoadingContent::SetShown(true);
}

} // namespace tessivo
