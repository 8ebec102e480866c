#pragma once

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "platform/AppServices.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "shell/AudioManager.h"
#include "shell/AudioSource.h"
#include "shell/BackVeto.h"
#include "shell/Constants.h"
#include "shell/GameplayLink.h"
#include "shell/InputController.h"
#include "shell/OrientationLock.h"
#include "shell/ShellComponents.h"
#include "shell/StackManager.h"
#include "shell/TapOnScreenTarget.h"
#include "shell/UIAudioController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tessivo::test {

// Recording stand-ins for the subsystems the shell calls.
class FakeGameplay : public Component, public GameplayLink {
public:
    bool levelCompleted = false;
    bool homePressed = false;
    bool gameInput = true;
    int stopBarCalls = 0;
    int toolTipCalls = 0;

    bool isLevelCompleted() const override { return levelCompleted; }
    bool isHomeButtonPressed() const override { return homePressed; }
    bool canGamePlayInput() const override { return gameInput; }
    void StopBarOnPause() override { ++stopBarCalls; }
    void DisableToolTip() override { ++toolTipCalls; }
};

class FakeVeto : public Component, public BackVeto {
public:
    bool allow = false;
    int asked = 0;
    bool OnBackButton() override { return ++asked, allow; }
};

class FakeOrientation : public Component, public OrientationLock {
public:
    std::vector<std::string> calls;
    void LockOrientation(bool) override { calls.push_back("lock"); }
    void UnlockOrientation(bool) override { calls.push_back("unlock"); }
};

class FakeTutorial : public Component, public TapOnScreenTarget {
public:
    int taps = 0;
    void TapOnScreen() override { ++taps; }
};

// A scene with the stack manager, the input gate and a UI canvas, on the
// virtual clock at 60 frames a second, over the real screen templates.
class ShellFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    ShellFixture() : services(::testing::TempDir() + "tessivo-shell"), resources(TESSIVO_DATA_SOURCE_DIR)
    {
        Scene::SetCurrent(&scene); // and its tween manager
        Settings::SetCurrent(&settings);
        AppServices::SetCurrent(&services);
        AudioDevice::SetCurrent(&audio);
        audio.LoadFolder(std::string(TESSIVO_DATA_SOURCE_DIR) + "/sounds");
        Resources::SetCurrent(&resources);
        Input::Reset();
        InputController::ResetGate();
        AudioManager::SoundStatus = AudioManager::MusicStatus = true;
        AudioManager::VibrateStatus = false;
        Constants::IsEpisodeAvailable = false;
        RegisterShellComponents();

        canvas = scene.CreateObject("UICanvas");
        RectOf(*canvas).SetSizeDelta({ 720, 1280 });
        canvas->AddComponent<Canvas>();
        stack = scene.CreateObject("StackManager")->AddComponent<StackManager>();
        stack->SetUICanvas(canvas);
        gate = InputController::Instance();
    }

    ~ShellFixture() override
    {
        AudioDevice::SetCurrent(nullptr);
        AppServices::SetCurrent(nullptr);
        Settings::SetCurrent(nullptr);
        Resources::SetCurrent(nullptr);
        InputController::ResetGate();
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

    // Declared before the scene, so the scene and its components go first.
    RecordingAppServices services;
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
