#pragma once

#include "core/Locator.h"
#include "core/RecordingAppServices.h"
#include "core/Resources.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "shell/AudioManager.h"
#include "shell/AudioSource.h"
#include "shell/BackVeto.h"
#include "shell/Constants.h"
#include "shell/GameplayLink.h"
#include "shell/InputController.h"
#include "shell/OrientationLock.h"
#include "shell/ScreenManager.h"
#include "shell/ShellComponents.h"
#include "shell/StackManager.h"
#include "shell/TapOnScreenTarget.h"
#include "shell/UIAudioController.h"
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tessivo::test {

// Recording stand-ins for the subsystems the shell calls; a test provides the
// ones it needs through the fixture's `provided`.
class FakeGameplay : public GameplayLink {
public:
    bool levelCompleted = false;
    bool homePressed = false;
    bool gameInput = true;
    int stopBarCalls = 0;
    int toolTipCalls = 0;
    std::vector<ScreenOrientation> orientations;

    bool isLevelCompleted() const override { return levelCompleted; }
    bool isHomeButtonPressed() const override { return homePressed; }
    bool canGamePlayInput() const override { return gameInput; }
    void StopBarOnPause() override { ++stopBarCalls; }
    void DisableToolTip() override { ++toolTipCalls; }
    void HandleOnOrientationChanged(ScreenOrientation o) override { orientations.push_back(o); }
    bool hasTutorialHelp() const override { return tutorialHelp; }
    void BombAddFromShopScreen() override { ++shopBombs; }
    void RotatePowerVideoCompleteAnim() override { ++shopTurns; }
    bool tutorialHelp = false;
    int shopBombs = 0;
    int shopTurns = 0;
};

class FakeVeto : public Component, public BackVeto {
public:
    bool allow = false;
    int asked = 0;
    bool OnBackButton() override { return ++asked, allow; }
};

class FakeOrientation : public OrientationLock {
public:
    std::vector<std::string> calls;
    void LockOrientation(bool) override { calls.push_back("lock"); }
    void UnlockOrientation(bool) override { calls.push_back("unlock"); }
};

class FakeTutorial : public TapOnScreenTarget {
public:
    int taps = 0;
    void TapOnScreen() override { ++taps; }
};

// Templates whose components come with another subsystem's library; that
// subsystem's own tests build them.
inline bool BuiltElsewhere(const std::string& name)
{
    static const std::vector<std::string> elsewhere { "Gameplay", "LevelCompletedPopup", "PausePopup", "GiftBarRewardPopup", "ComboPowerHelpPopup",
        "SliderHelpInfoPopup", "HelpInfoPopup", "BlockPreview", "ReviewRewardPopup", // the game's
        "HouseAdCard", "ThanksForWatchingPopup", "WatchMoreVideosPopup", // the ads'
        "AchievementCollectVideo", "AchievementNotification", "AchievementScreen", "EditProfilePopup", "ModeUnlockNotification",
        "ProfileUpdateNotification", "shared/AchievementRow", // the profile's
        "CustomizeShopPopup", "PurchaseSuccessfulPopup", "shared/AvatarItem", "shared/BlockItem", "shared/ThemeItem", "CoinShopPopup", "PowerShopPopup", "DailyRewardPopup", // the economy's
        "CoinShopPopup_WSA", "festivalsale_SaleScreenPortrait", "SingleDaySaleScreen", "shared/SaleOfferCard", // the economy's sales
        "RedirectHouseAdPopup", "RedirectionWarningScreen", "HouseAds", "HouseAds_Levelcomplete", "HouseAdsLandscape",
        "MoreGamesMainMenu", "MoreGamesOfflineFinal", // the cross-promotion's
        "LoginToFacebookPopup", "FbCoinsCollectPopup", "AlreadyClaimedRewardPopup", "P_facebookSync",
        "DisconnectingFromFacebookPopup", "GPGS_UIScreen", // the social network's and the game services'
        "LeaderboardPopup", "Congratulation_Leaderboard", "Congratulation_MultiRankLeaderboard", "LeaderBoardTournamentOver",
        "LeagueInfoPopup" }; // the tournament's
    return std::find(elsewhere.begin(), elsewhere.end(), name) != elsewhere.end();
}

// A scene with the stack manager, the input gate and a UI canvas, on the
// virtual clock at 60 frames a second, over the real screen templates.
class ShellFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    ShellFixture() : services(::testing::TempDir() + "tessivo-shell"), resources(TESSIVO_DATA_SOURCE_DIR)
    {
        provided.Provide<Scene>(scene).Provide<Settings>(settings).Provide<AppServices>(services).Provide<AudioDevice>(audio).Provide<Resources>(resources);
        provided.Provide<InputState>(input);
        // The app-wide switches start as a fresh run has them.
        provided.Set(InputController::_canInput, true).Set(InputController::isLoading, false);
        provided.Set(AudioManager::SoundStatus, true).Set(AudioManager::MusicStatus, true).Set(AudioManager::VibrateStatus, false);
        provided.Set(Constants::IsEpisodeAvailable, false).Set(Constants::IsLeaderboardAvailable, false);
        provided.Set(Constants::IsLeaderboardFromLevelComplete, false).Set(Constants::IsFacebookAvailable, true);
        provided.Set(Constants::IsDailyRewardLocalTime, true).Set(Constants::isGamePause, false).Set(ScreenManager::isDeviceWithNotch, false);
        // The layouts start in portrait, whatever the test before turned them to.
        provided.OnUndo([landscape = OrientationLayout::Landscape()] { OrientationLayout::SetLandscape(landscape); });
        OrientationLayout::SetLandscape(false);
        // A player past the first-run consent screen: the menu opens nothing over itself.
        settings.Set(setting::GDPRPopup, 1);
        settings.Set(setting::GDPRPopupNewFlow, 1);
        settings.Set(setting::PersonalizeOfferAcceptSet, 1); // and past the personalised-ads offer
        audio.LoadFolder(std::string(TESSIVO_DATA_SOURCE_DIR) + "/sounds");
        RegisterShellComponents();

        canvas = scene.CreateObject("UICanvas");
        RectOf(*canvas).SetSizeDelta({ 720, 1280 });
        canvas->AddComponent<Canvas>();
        stack = scene.CreateObject("StackManager")->AddComponent<StackManager>();
        stack->SetUICanvas(canvas);
        gate = scene.CreateObject("InputController")->AddComponent<InputController>();
    }

    void Step(double seconds)
    {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    void Frame()
    {
        scene.Frame(kFrame);
        Input::NewFrame();
    }
    void PressKey(Key key)
    {
        Input::FeedKey(key, true);
        Frame();
        Input::FeedKey(key, false);
    }

    // A screen placed in the scene in advance, under the canvas and hidden.
    GameObject* Prespawn(const std::string& name, bool isScreen)
    {
        GameObject* screen = scene.CreateObject(name, canvas);
        RectOf(*screen);
        screen->SetActive(false);
        stack->AddPrespawnedScreen(*screen, isScreen);
        return screen;
    }

    // The sound player as the app sets it up: an effects source on its own
    // object and a music source beside it.
    UIAudioController* MakeAudioController()
    {
        GameObject* host = scene.CreateObject("UIAudioController");
        host->AddComponent<AudioSource>(AudioSource::Channel::Effects);
        auto* music = scene.CreateObject("BGMusic", host)->AddComponent<AudioSource>(AudioSource::Channel::Music);
        auto* player = host->AddComponent<UIAudioController>();
        player->SetBGAudioSource(music);
        return player;
    }

    std::vector<std::string> StackNames() const
    {
        std::vector<std::string> names;
        for (auto& screen : stack->GameWindowStack())
            names.push_back(screen ? screen->Name() : "<gone>");
        return names;
    }

    // Declared before the scene, so the scene and its components go first,
    // while what they were provided with is still there.
    Locator::Scope provided;
    RecordingAppServices services;
    InputState input;
    Settings settings;
    RecordingAudioDevice audio { nullptr, [this] { return scene.GetClock().UnscaledTime(); } };
    Resources resources;
    Scene scene;
    TweenManager& tweens = scene.Tweens();
    GameObject* canvas = nullptr;
    StackManager* stack = nullptr;
    InputController* gate = nullptr;
};

} // namespace tessivo::test
