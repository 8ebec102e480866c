#include "shell/ShellManagers.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/SceneLoader.h"
#include "locale/LocaleManager.h"
#include "platform/App.h"
#include "platform/driver/ScriptDriver.h"
#include "shell/AudioReplaceManager.h"
#include "shell/AudioSource.h"
#include "shell/InAppUpdateController.h"
#include "shell/InputController.h"
#include "shell/NativeReview_Manager.h"
#include "shell/OrientationDetector.h"
#include "shell/ExtraTallDeviceController.h"
#include "shell/ParticleSpawner.h"
#include "shell/RateUs_Manage.h"
#include "shell/ScreenTest.h"
#include "shell/ShareSheetController.h"
#include "shell/ShellComponents.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"
#include "shell/iPhoneXSafeArea.h"
#include "shell/layout/OrientationChangedTrigger.h"

namespace tessivo {

namespace {
// Each language's texts in its own forms of a shared script (the ideographs of
// Japanese, Korean and traditional Chinese), from the frame the language arrives.
class TextLanguage final : public Component {
public:
    explicit TextLanguage(App& app)
        : m_changed(LocaleManager::OnLocaleChangedEvent, [&app](const Locale& language) {
            if (app.Text().Fonts().SetLanguage(language.languageLocale))
                app.Text().Clear();
        })
    {
    }

private:
    Connection m_changed;
};
} // namespace

StackManager& ShellManagers::Create(Scene& scene, GameObject& uiCanvas)
{
    RegisterShellComponents();
    // The texts first: every screen made after this one shows them.
    scene.CreateObject("LocaleManager")->AddComponent<LocaleManager>();

    scene.CreateObject("SceneLoader")->AddComponent<SceneLoader>();
    scene.CreateObject("OrientationDetector")->AddComponent<OrientationDetector>();
    uiCanvas.AddComponent<CheckOrientation>();
    auto* stack = scene.CreateObject("StackManager")->AddComponent<StackManager>();
    stack->SetUICanvas(&uiCanvas);
    scene.CreateObject("InputController")->AddComponent<InputController>();
    scene.CreateObject("ParticleSpawn")->AddComponent<ParticleSpawner>();

    GameObject* sound = scene.CreateObject("UIAudioController");
    sound->AddComponent<AudioSource>(AudioSource::Channel::Effects);
    auto* music = scene.CreateObject("BGAudioSource", sound)->AddComponent<AudioSource>(AudioSource::Channel::Music);
    // The effects source must be there first: the player takes it when it is made.
    sound->AddComponent<UIAudioController>()->SetBGAudioSource(music);
    // A development build plays the sound designers' downloaded sounds from the first frame.
    if (AudioReplaceManager::kDevelopmentBuild)
        scene.CreateObject("AudioReplaceManager")->AddComponent<AudioReplaceManager>();
    return *stack;
}

StackManager& ShellManagers::Create(App& app)
{
    StackManager& stack = Create(app.GetScene(), app.CanvasRoot());
    Scene& scene = app.GetScene();
    // The screens are drawn through a camera that keeps to the safe area (clear of a notch).
    GameObject* camera = scene.CreateObject("Main Camera");
    app.GetCanvas().SetWorldCamera(camera->AddComponent<Camera>());
    camera->AddComponent<iPhoneXSafeArea>();
    // The canvas fits the reference height, or the width on a tall portrait screen, per orientation;
    // an extra-tall portrait start fits the width from the first frame. The window's shape is decided
    // first, so a landscape start never shows a frame on the portrait canvas.
    if (OrientationDetector* detector = OrientationDetector::Instance())
        detector->CheckOrientation();
    app.CanvasRoot().AddComponent<OrientationChangedTrigger>();
    app.CanvasRoot().AddComponent<ExtraTallDeviceController>();
    scene.CreateObject("ScreenTest")->AddComponent<ScreenTest>();
    scene.CreateObject("AscpectRatioCalc")->AddComponent<AscpectRatioCalc>();
    if (GameObject* texts = app.GetScene().FindByName("LocaleManager"))
        texts->AddComponent<TextLanguage>(app);
    app.GetScene().CreateObject("InAppUpdateController")->AddComponent<InAppUpdateController>();
    app.GetScene().CreateObject("NativeShareController")->AddComponent<ShareSheetController>();
    app.GetScene().CreateObject("NativeReview_Manager")->AddComponent<NativeReview_Manager>();
    app.GetScene().CreateObject("RateUs_Manage")->AddComponent<RateUs_Manage>();
    app.OnFocusChanged.Add([](bool focused) {
        if (OrientationDetector* detector = OrientationDetector::Instance())
            detector->OnApplicationFocus(focused);
    });
    app.OnPauseChanged.Add([](bool paused) {
        if (OrientationDetector* detector = OrientationDetector::Instance())
            detector->OnApplicationPause(paused);
    });
    ScriptDriver::SetScreenOpener([](const std::string& name) {
        StackManager* screens = StackManager::Instance();
        if (screens && screens->PeekScreenName() == name)
            return true; // already there
        return screens && screens->SpawnUIScreen(name, false, true) != nullptr;
    });
    return stack;
}

} // namespace tessivo
