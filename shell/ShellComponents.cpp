#include "shell/ShellComponents.h"

#include "engine/ComponentRegistry.h"
#include "locale/LocaleComponents.h"
#include "shell/AudioSource.h"
#include "shell/AutoDestroy.h"
#include "shell/CommonPopup.h"
#include "shell/DestroyObject.h"
#include "shell/FadeGameObjectAnim.h"
#include "shell/PopUpTrasitionAnim.h"
#include "shell/ReplaceSounds.h"
#include "shell/SampleBox.h"
#include "shell/SampleDragBox.h"
#include "shell/SampleScreen.h"
#include "shell/ScaleGameObjectAnim.h"
#include "shell/ScrollHandler.h"
#include "shell/SelectLanguage.h"
#include "shell/SettingsPopup.h"
#include "shell/SupportPopup.h"
#include "shell/UIAudioController.h"
#include "shell/Visibility.h"
#include "shell/layout/CustomAnchorSetter.h"
#include "shell/layout/CustomTransfromSetter.h"
#include "shell/layout/OrientationChangedTrigger.h"
#include "shell/layout/UIBackground.h"
#include "shell/layout/UIPivotHandler.h"
#include "shell/layout/UIPopUpScale_Proportion.h"
#include "shell/layout/UIPopup.h"
#include "shell/layout/UIPopup_Position.h"
#include "shell/layout/UIPopup_Size.h"

namespace tessivo {

void RegisterShellComponents()
{
    RegisterLocaleComponents();
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AutoDestroy>("AutoDestroy");
    ComponentRegistry::Register<CommonPopup>("CommonPopup");
    ComponentRegistry::Register<DestroyObject>("DestroyObject");
    ComponentRegistry::Register<FadeGameObjectAnim>("FadeGameObjectAnim");
    ComponentRegistry::Register<PopUpTrasitionAnim>("PopUpTrasitionAnim");
    ComponentRegistry::Register<ReplaceSounds>("ReplaceSounds");
    ComponentRegistry::Register<SampleBox>("SampleBox");
    ComponentRegistry::Register<SampleDragBox>("SampleDragBox");
    ComponentRegistry::Register<SampleScreen>("SampleScreen");
    ComponentRegistry::Register<ScaleGameObjectAnim>("ScaleGameObjectAnim");
    ComponentRegistry::Register<ScrollHandler>("ScrollHandler");
    ComponentRegistry::Register<SelectLanguage>("SelectLanguage");
    ComponentRegistry::Register<SettingsPopup>("SettingsPopup");
    ComponentRegistry::Register<SupportPopup>("SupportPopup");
    ComponentRegistry::Register<UIAudioController>("UIAudioController");
    ComponentRegistry::Register<Visibility>("Visibility");
    ComponentRegistry::Register<CustomAnchorSetter>("CustomAnchorSetter");
    ComponentRegistry::Register<CustomTransfromSetter>("CustomTransfromSetter");
    ComponentRegistry::Register<OrientationChangedTrigger>("OrientationChangedTrigger");
    ComponentRegistry::Register<UIBackground>("UIBackground");
    ComponentRegistry::Register<UIPivotHandler>("UIPivotHandler");
    ComponentRegistry::Register<UIPopUpScale_Proportion>("UIPopUpScale_Proportion");
    ComponentRegistry::Register<UIPopup>("UIPopup");
    ComponentRegistry::Register<UIPopup_Position>("UIPopup_Position");
    ComponentRegistry::Register<UIPopup_Size>("UIPopup_Size");
}

const std::vector<std::string>& ShellComponentNames()
{
    static const std::vector<std::string> names { "AudioSource", "AutoDestroy", "CommonPopup", "DestroyObject", "FadeGameObjectAnim", "PopUpTrasitionAnim", "ReplaceSounds",
        "SampleBox", "SampleDragBox", "SampleScreen", "ScaleGameObjectAnim", "ScrollHandler", "SelectLanguage", "SettingsPopup", "SupportPopup", "UIAudioController", "Visibility",
        "CustomAnchorSetter", "CustomTransfromSetter", "OrientationChangedTrigger", "UIBackground", "UIPivotHandler", "UIPopUpScale_Proportion", "UIPopup", "UIPopup_Position", "UIPopup_Size" };
    return names;
}

} // namespace tessivo
