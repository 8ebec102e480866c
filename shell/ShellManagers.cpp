#include "shell/ShellManagers.h"

#include "engine/Scene.h"
#include "shell/AudioSource.h"
#include "shell/InputController.h"
#include "shell/ShellComponents.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

namespace tessivo {

StackManager& ShellManagers::Create(Scene& scene, GameObject& uiCanvas)
{
    RegisterShellComponents();

    auto* stack = scene.CreateObject("StackManager")->AddComponent<StackManager>();
    stack->SetUICanvas(&uiCanvas);
    scene.CreateObject("InputController")->AddComponent<InputController>();

    GameObject* sound = scene.CreateObject("UIAudioController");
    sound->AddComponent<AudioSource>(AudioSource::Channel::Effects);
    auto* music = scene.CreateObject("BGAudioSource", sound)->AddComponent<AudioSource>(AudioSource::Channel::Music);
    // The effects source must be there first: the player takes it when it is made.
    sound->AddComponent<UIAudioController>()->SetBGAudioSource(music);
    return *stack;
}

} // namespace tessivo
