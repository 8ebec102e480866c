#include "shell/ShellComponents.h"

#include "engine/ComponentRegistry.h"
#include "shell/AudioSource.h"
#include "shell/CommonPopup.h"
#include "shell/FadeGameObjectAnim.h"
#include "shell/PopUpTrasitionAnim.h"
#include "shell/SampleBox.h"
#include "shell/SampleDragBox.h"
#include "shell/SampleScreen.h"
#include "shell/ScaleGameObjectAnim.h"
#include "shell/ScrollHandler.h"
#include "shell/UIAudioController.h"
#include "shell/Visibility.h"

namespace tessivo {

void RegisterShellComponents()
{
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<CommonPopup>("CommonPopup");
    ComponentRegistry::Register<FadeGameObjectAnim>("FadeGameObjectAnim");
    ComponentRegistry::Register<PopUpTrasitionAnim>("PopUpTrasitionAnim");
    ComponentRegistry::Register<SampleBox>("SampleBox");
    ComponentRegistry::Register<SampleDragBox>("SampleDragBox");
    ComponentRegistry::Register<SampleScreen>("SampleScreen");
    ComponentRegistry::Register<ScaleGameObjectAnim>("ScaleGameObjectAnim");
    ComponentRegistry::Register<ScrollHandler>("ScrollHandler");
    ComponentRegistry::Register<UIAudioController>("UIAudioController");
    ComponentRegistry::Register<Visibility>("Visibility");
}

const std::vector<std::string>& ShellComponentNames()
{
    static const std::vector<std::string> names { "AudioSource", "CommonPopup", "FadeGameObjectAnim", "PopUpTrasitionAnim",
        "SampleBox", "SampleDragBox", "SampleScreen", "ScaleGameObjectAnim", "ScrollHandler", "UIAudioController", "Visibility" };
    return names;
}

} // namespace tessivo
