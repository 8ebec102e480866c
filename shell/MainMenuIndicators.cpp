// What the home screen keeps in step with the rest of the game: the
// tournament button and badge, the achievement badge, the hexagonal board's
// lock, the game-services button, the bottom bar over a banner, the button
// row's layout and the cross-promotion strip.

#include "shell/MainMenu.h"

#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "locale/LocalizationExtention.h"
#include "profile/EnUsFormat.h"
#include "profile/UserProfile.h"
#include "services/GameServices.h"
#include "services/RemoteConfig.h"
#include "profile/links/AchievementStoreLink.h"
#include "wsa/links/CrossPromotionLink.h"
#include "tournament/links/LeaderboardLink.h"
#include "shell/OrientationDetector.h"

namespace tessivo {

namespace {
Settings& Stored() { return Locator::Get<Settings>(); }
} // namespace

// Offers the leaderboard button when a running tournament has everything it needs to be shown. The
// entrance animation starts in either case, because it also brings in the other buttons.
void MainMenu::TournamentStart()
{
    auto* tournament = Locator::Find<LeaderboardLink>();
    // The null test must stay first, as the rest calls through the pointer. A remaining time of 0
    // already counts as over. A failed test does not hide a button shown earlier; that is
    // TournamentClose's part.
    if (tournament && tournament->IsTournamentstart() && tournament->IsLeaderBoardFetch() && !tournament->IsTournamentComplete() &&
        tournament->HasLeaderboardRows() && tournament->TournamentRemainingTime() > 0 && Stored().GetInt("FirstLaunch") == 1) {
        if (RectTransform* board = btnLeaderboard.Get(Owner()))
            board->Owner().SetActive(true);
        TournamentBadgeOnOff();
        isLeaderboardAvail = true;
    }
    Component::StartRoutine("StartAnimation", StartAnimation());
}

// The badge needs both settings at 1, but the reward popup call is made even when the badge stays
// off.
void MainMenu::TournamentBadgeOnOff()
{
    if (GameObject* badge = leaderboardNotification.Get(Owner()))
        badge->SetActive(Stored().GetInt("IsTournamentBadge") == 1 && Stored().GetInt("FirstLaunch") == 1);
    if (auto* tournament = Locator::Find<LeaderboardLink>())
        tournament->RewardPopupCalling();
}

void MainMenu::TournamentClose()
{
    if (RectTransform* board = btnLeaderboard.Get(Owner()))
        board->Owner().SetActive(false);
    // Clearing the flag matters as much as hiding the button: a StartAnimation still waiting would
    // otherwise bring it back.
    isLeaderboardAvail = false;
}

// The side buttons come in half a second after every enable.
Routine MainMenu::StartAnimation()
{
    co_await Wait::NextFrame();
    co_await Wait::Seconds(0.5);
    // The grid is set for the current orientation first; the buttons are switched on at the end of
    // that frame, not in the middle of the change.
    if (auto* detector = OrientationDetector::Instance())
        OrientationChange(detector->currentOrientation);
    co_await Wait::EndOfFrame();
    for (Link<RectTransform>* button : { &btnSetting, &btnCustmize })
        if (RectTransform* rect = button->Get(Owner()))
            rect->Owner().SetActive(true);
    if (GameObject* services = Btn_GPGS.Get(Owner()))
        services->SetActive(true);
    // The flag is read after the waits, so a tournament that opened or closed during them is taken
    // into account.
    if (RectTransform* board = btnLeaderboard.Get(Owner()); board && isLeaderboardAvail)
        board->Owner().SetActive(true);
}

// Achievement rewards ready to collect, as the store counts them.
void MainMenu::OnNotificationStatus()
{
    auto* store = Locator::Find<AchievementStoreLink>();
    notificationStatus = store ? store->CollectableCount() : 0;
    if (GameObject* badge = achievementNotification.Get(Owner()))
        badge->SetActive(notificationStatus != 0);
    // Grows by one at each call that finds something to collect while the menu is on top, not once
    // per reward.
    if (notificationStatus != 0 && IsOnTop())
        Stored().SetInt("achHelpDisplayCnt", Stored().GetInt("achHelpDisplayCnt") + 1);
}

int MainMenu::UnlockScore() const
{
    auto* remote = Locator::Find<RemoteConfig>();
    // Without remote values the score is 100, so the texts built from it always have a number.
    return remote ? remote->remoteConfigData().hexamode_unlockscore : 100;
}

void MainMenu::SetUnlockDescription()
{
    // Puts the formatted score in place of "###" in the localized text; with the fallback score
    // that is 100.
    if (Text* description = txt_unlockDesc.Get(Owner()))
        LocalizationExtention::setFormattedTextWithID(description, "txt_unlockDesc", TextFormation("###", EnUsFormat::Integer(UnlockScore())));
}

void MainMenu::SetLevelModeInfo()
{
    // Once unlocked, the lock and its caption go, the icon appears and the name moves to x 30. The
    // return keeps the unlock texts from being written for a board that is already open.
    if (Stored().GetInt("HexaModeUnlocked") != 0) {
        if (GameObject* lock = img_LockIcon.Get(Owner()))
            lock->SetActive(false);
        if (GameObject* icon = img_HexaIcon.Get(Owner()))
            icon->SetActive(true);
        if (Text* detail = txt_UnlockDetail.Get(Owner()))
            detail->Owner().SetActive(false);
        if (RectTransform* name = txt_Hexa.Get(Owner()))
            name->SetAnchoredPosition({ 30, 0 });
        return;
    }
    SetUnlockDescription();
    // The caption's own component shows it again at every language change, also one made while the menu is hidden.
    if (Text* detail = txt_UnlockDetail.Get(Owner()))
        LocalizationExtention::setTextWithkey(detail, "txt_unlocktag", EnUsFormat::Integer(UnlockScore()), "###");
}

// Only the description is refreshed here, as the caption follows the language by itself.
void MainMenu::OnLocalChanged(const Locale&) { SetUnlockDescription(); }

void MainMenu::multiplayerbetValueSet()
{
    // A player with no stored bet starts at 50.
    if (UserProfile* profile = UserProfile::Instance())
        profile->multiplayer_betCoinValue = Stored().GetInt("multiplayer_betCoinValue", 50);
}

void MainMenu::UpdateLevelNoOnFBSync()
{
    // The setting must be written first, because SetLevelModeInfo reads it back to choose the
    // unlocked look.
    Stored().SetInt("HexaModeUnlocked", 1);
    SetLevelModeInfo();
}

// Without a game-services platform the button opens our own achievements, so
// it wears the achievements look.
void MainMenu::SetUIofGPGSBtn()
{
    GameObject* button = Btn_GPGS.Get(Owner());
    if (!button)
        return;
    button->SetActive(true);
    auto* services = Locator::Find<GameServices>();
    // No services or a signed-in player gives the achievements look; services with a signed-out
    // player give the login look. The two pictures always get opposite states.
    const bool achievements = !services || services->isGPGSLogin();
    if (GameObject* login = imgLogin.Get(Owner()))
        login->SetActive(!achievements);
    if (GameObject* list = imgAchievement.Get(Owner()))
        list->SetActive(achievements);
}

void MainMenu::OnBannerAdsShowing(bool showing)
{
    RectTransform* setting = btnSetting.Get(Owner());
    if (!setting || !setting->Owner().Parent())
        return;
    // Moves the whole bar, the setting button's parent: up 50 units, from 80 to 130, to clear a
    // banner. The x comes from bottomposition, so only the height changes.
    RectOf(*setting->Owner().Parent()).SetAnchoredPosition({ bottomposition.x, showing ? 130.0f : 80.0f });
}

// In landscape the row's buttons keep the places the landscape layout gives them.
void MainMenu::OrientationChange(ScreenOrientation orient)
{
    RectTransform* board = btnLeaderboard.Get(Owner());
    // The row is found through the leaderboard button's parent; without the button, the parent or
    // a grid, nothing changes.
    GameObject* row = board ? board->Owner().Parent() : nullptr;
    if (auto* grid = row ? row->GetComponent<GridLayoutGroup>() : nullptr)
        grid->SetEnabled(orient != ScreenOrientation::LandscapeLeft && orient != ScreenOrientation::LandscapeRight);
}

void MainMenu::SpotAdShow()
{
    auto* promotion = Locator::Find<CrossPromotionLink>();
    if (promotion && promotion->IsSpotAdShow()) {
        if (GameObject* strip = SpotAdPort.Get(Owner())) {
            // The strip is switched on once, but the icon changes at every call while the ad is to
            // be shown.
            if (!strip->ActiveSelf())
                strip->SetActive(true);
            promotion->IconChange();
        }
        return;
    }
    // Both strips are hidden, although only the first is ever switched on here.
    for (Link<GameObject>* strip : { &SpotAdPort, &SpotAdPort_Windows })
        if (GameObject* object = strip->Get(Owner()))
            object->SetActive(false);
}

} // namespace tessivo
