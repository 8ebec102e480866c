/*
 * Ties class names written as text to the component types behind them, so that a screen template
 * can ask for a component by a string. One function fills the ComponentRegistry and the other
 * returns the same names as a plain list. The two are kept in step by hand: they hold the same 69
 * names in different orders, and nothing here checks one against the other. ShellManagers::Create
 * registers before it makes any object, so the names are known by the time screens are built.
 */
#include "shell/ShellComponents.h"

#include "engine/ComponentRegistry.h"
#include "locale/LocaleComponents.h"
#include "shell/animationTime.h"
#include "shell/AnimatorControllerTest.h"
#include "shell/AudioSource.h"
#include "shell/AutoDestroy.h"
#include "shell/BrightnessPopup.h"
#include "shell/CloseButton.h"
#include "shell/CommonPopup.h"
#include "shell/ConnectionLostPopup.h"
#include "shell/DateTimePopup.h"
#include "shell/DeleteObject.h"
#include "shell/DestroyObject.h"
#include "shell/DisableObject.h"
#include "shell/EnableComponent.h"
#include "shell/FadeGameObjectAnim.h"
#include "shell/GameObjectActive.h"
#include "shell/GDPRPopup.h"
#include "shell/InappUpdatePopup.h"
#include "shell/GDPR_BG.h"
#include "shell/layout/CustomAnchorSetter.h"
#include "shell/layout/CustomTransfromSetter.h"
#include "shell/layout/OrientationChangedTrigger.h"
#include "shell/layout/UIBackground.h"
#include "shell/layout/UIPivotHandler.h"
#include "shell/layout/UIPopup.h"
#include "shell/layout/UIPopup_Position.h"
#include "shell/layout/UIPopup_Size.h"
#include "shell/layout/UIPopUpScale_Proportion.h"
#include "shell/LevelDownloadingPopup.h"
#include "shell/LoadingContent.h"
#include "shell/LoadingScene.h"
#include "shell/MainMenu.h"
#include "shell/MoreLevelsSoonPopup.h"
#include "shell/NewGdprPopup.h"
#include "shell/particleAttractorLinear_1.h"
#include "shell/PopInOnEnable.h"
#include "shell/PopUpTrasitionAnim.h"
#include "shell/LikeTheGame.h"
#include "shell/LoveOurGame.h"
#include "shell/RateUsPopup.h"
#include "shell/RateUsStarPopup.h"
#include "shell/PrivacyOptionsFormError.h"
#include "shell/GDPRConnectionError.h"
#include "shell/PersonalizeDataDeleteInfo.h"
#include "shell/PersonalizeDataDeleteRequest.h"
#include "shell/PersonalizeDeleteNotice.h"
#include "shell/PersonalizeLegal.h"
#include "shell/PersonalizeOfferAccept.h"
#include "shell/PersonalizeOfferOff.h"
#include "shell/PersonalizeOfferOffConfirmation.h"
#include "shell/PersonalizeOfferOn.h"
#include "shell/PersonalizeOfferTermsAndPolicy.h"
#include "shell/TermsAndPolicyConfirmation.h"
#include "shell/QuitGamePopup.h"
#include "shell/SpotAdMainScreen.h"
#include "shell/ReplaceSounds.h"
#include "shell/rotaion_Z.h"
#include "shell/rotaion_Z_axis.h"
#include "shell/rotaion_Z_axis_objects.h"
#include "shell/ScaleGameObjectAnim.h"
#include "shell/ScrollHandler.h"
#include "shell/SelectLanguage.h"
#include "shell/setCoinAnimTarget.h"
#include "shell/SettingsPopup.h"
#include "shell/ShareIconManageScript.h"
#include "shell/SupportPopup.h"
#include "shell/TextStatusUpdater.h"
#include "shell/UIAudioController.h"
#include "shell/UpdateAvailablePopup.h"
#include "shell/Visibility.h"

namespace tessivo {

// A new component needs three edits in this file: its header above, a line here and its name in
// ShellComponentNames. The type is a template argument, so leaving out the header stops the build,
// but a forgotten name in the list goes unnoticed by the compiler.
void RegisterShellComponents()
{
    // Called from here so that one call prepares everything a screen needs. These components are
    // registered by their own function, and the list below covers just the names registered in
    // this one.
    RegisterLocaleComponents(); // the labels of every screen
    // The string is typed separately from the type, and the compiler does not compare them.
    // Renaming a class therefore leaves its key unchanged, and templates that use the old key keep
    // their meaning until the string is edited too.
    ComponentRegistry::Register<animationTime>("animationTime");
    ComponentRegistry::Register<AnimatorControllerTest>("AnimatorControllerTest");
    // ShellManagers adds its two sources in code and gives each a channel; this entry serves the
    // other route, a template that names the class.
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AutoDestroy>("AutoDestroy");
    ComponentRegistry::Register<BrightnessPopup>("BrightnessPopup");
    ComponentRegistry::Register<CloseButton>("CloseButton");
    ComponentRegistry::Register<CommonPopup>("CommonPopup");
    ComponentRegistry::Register<ConnectionLostPopup>("ConnectionLostPopup");
    // The key is the bare class name, without the layout folder of the header or the namespace.
    // Two classes of the same name in different folders would therefore need different keys.
    ComponentRegistry::Register<CustomAnchorSetter>("CustomAnchorSetter");
    // The spelling is part of the key. Correcting it here alone would part it from the class, from
    // the list below and from templates that use it.
    ComponentRegistry::Register<CustomTransfromSetter>("CustomTransfromSetter");
    ComponentRegistry::Register<DateTimePopup>("DateTimePopup");
    ComponentRegistry::Register<DeleteObject>("DeleteObject");
    ComponentRegistry::Register<DestroyObject>("DestroyObject");
    ComponentRegistry::Register<DisableObject>("DisableObject");
    ComponentRegistry::Register<EnableComponent>("EnableComponent");
    ComponentRegistry::Register<FadeGameObjectAnim>("FadeGameObjectAnim");
    ComponentRegistry::Register<GameObjectActive>("GameObjectActive");
    ComponentRegistry::Register<GDPRPopup>("GDPRPopup");
    // Underscores and capitals count as well: GDPR_BG, GDPRPopup and NewGdprPopup each write the
    // same letters in their own way, so copy a key instead of retyping it.
    ComponentRegistry::Register<GDPR_BG>("GDPR_BG");
    ComponentRegistry::Register<LevelDownloadingPopup>("LevelDownloadingPopup");
    ComponentRegistry::Register<LoadingContent>("LoadingContent");
    ComponentRegistry::Register<LoadingScene>("LoadingScene");
    ComponentRegistry::Register<MainMenu>("MainMenu");
    ComponentRegistry::Register<NewGdprPopup>("NewGdprPopup");
    ComponentRegistry::Register<MoreLevelsSoonPopup>("MoreLevelsSoonPopup");
    ComponentRegistry::Register<OrientationChangedTrigger>("OrientationChangedTrigger");
    ComponentRegistry::Register<particleAttractorLinear_1>("particleAttractorLinear_1");
    ComponentRegistry::Register<PopInOnEnable>("PopInOnEnable");
    ComponentRegistry::Register<PopUpTrasitionAnim>("PopUpTrasitionAnim");
    ComponentRegistry::Register<PrivacyOptionsFormError>("PrivacyOptionsFormError");
    ComponentRegistry::Register<GDPRConnectionError>("GDPRConnectionError");
    ComponentRegistry::Register<PersonalizeDataDeleteInfo>("PersonalizeDataDeleteInfo");
    ComponentRegistry::Register<PersonalizeDataDeleteRequest>("PersonalizeDataDeleteRequest");
    ComponentRegistry::Register<PersonalizeDeleteNotice>("PersonalizeDeleteNotice");
    ComponentRegistry::Register<PersonalizeLegal>("PersonalizeLegal");
    ComponentRegistry::Register<PersonalizeOfferAccept>("PersonalizeOfferAccept");
    ComponentRegistry::Register<PersonalizeOfferOff>("PersonalizeOfferOff");
    ComponentRegistry::Register<PersonalizeOfferOffConfirmation>("PersonalizeOfferOffConfirmation");
    ComponentRegistry::Register<PersonalizeOfferOn>("PersonalizeOfferOn");
    ComponentRegistry::Register<PersonalizeOfferTermsAndPolicy>("PersonalizeOfferTermsAndPolicy");
    ComponentRegistry::Register<TermsAndPolicyConfirmation>("TermsAndPolicyConfirmation");
    ComponentRegistry::Register<QuitGamePopup>("QuitGamePopup");
    ComponentRegistry::Register<LikeTheGame>("LikeTheGame");
    ComponentRegistry::Register<LoveOurGame>("LoveOurGame");
    ComponentRegistry::Register<RateUsPopup>("RateUsPopup");
    ComponentRegistry::Register<RateUsStarPopup>("RateUsStarPopup");
    ComponentRegistry::Register<SpotAdMainScreen>("SpotAdMainScreen");
    ComponentRegistry::Register<ReplaceSounds>("ReplaceSounds");
    // This name is the beginning of the next two, yet the three are separate types. A search and
    // replace on the short one would change the longer keys as well.
    ComponentRegistry::Register<rotaion_Z>("rotaion_Z");
    ComponentRegistry::Register<rotaion_Z_axis>("rotaion_Z_axis");
    ComponentRegistry::Register<rotaion_Z_axis_objects>("rotaion_Z_axis_objects");
    ComponentRegistry::Register<ScaleGameObjectAnim>("ScaleGameObjectAnim");
    ComponentRegistry::Register<ScrollHandler>("ScrollHandler");
    ComponentRegistry::Register<SelectLanguage>("SelectLanguage");
    ComponentRegistry::Register<setCoinAnimTarget>("setCoinAnimTarget");
    // SettingsPopup::Instance only reports a screen that already exists, so this entry does not
    // create one.
    ComponentRegistry::Register<SettingsPopup>("SettingsPopup");
    ComponentRegistry::Register<ShareIconManageScript>("ShareIconManageScript");
    ComponentRegistry::Register<SupportPopup>("SupportPopup");
    ComponentRegistry::Register<TextStatusUpdater>("TextStatusUpdater");
    // ShellManagers also adds this one in code, after the effects source on the same object,
    // because the player takes that source when it is made.
    ComponentRegistry::Register<UIAudioController>("UIAudioController");
    ComponentRegistry::Register<UIBackground>("UIBackground");
    ComponentRegistry::Register<UIPivotHandler>("UIPivotHandler");
    ComponentRegistry::Register<UIPopup>("UIPopup");
    ComponentRegistry::Register<UIPopup_Position>("UIPopup_Position");
    ComponentRegistry::Register<UIPopup_Size>("UIPopup_Size");
    // Written with a capital U in PopUp, unlike the UIPopup names just above.
    ComponentRegistry::Register<UIPopUpScale_Proportion>("UIPopUpScale_Proportion");
    ComponentRegistry::Register<UpdateAvailablePopup>("UpdateAvailablePopup");
    ComponentRegistry::Register<InappUpdatePopup>("InappUpdatePopup");
    ComponentRegistry::Register<Visibility>("Visibility");
}

// Does not read the registry, so it gives the same answer before and after registration and says
// nothing about whether registration has run.
const std::vector<std::string>& ShellComponentNames()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid and later calls cost no copying. Positions do not match the registration order:
    // InappUpdatePopup is 21st here but 68th above. Compare the two as sets, not index by index.
    static const std::vector<std::string> names {
        "animationTime", "AnimatorControllerTest", "AudioSource", "AutoDestroy", "BrightnessPopup", "CloseButton",
        "CommonPopup", "ConnectionLostPopup", "CustomAnchorSetter", "CustomTransfromSetter", "DateTimePopup",
        "DeleteObject", "DestroyObject", "DisableObject", "EnableComponent", "FadeGameObjectAnim",
        "GameObjectActive", "GDPR_BG", "GDPRConnectionError", "GDPRPopup", "InappUpdatePopup", "LevelDownloadingPopup", "LikeTheGame", "LoadingContent", "LoadingScene", "LoveOurGame", "MainMenu",
        "MoreLevelsSoonPopup", "NewGdprPopup", "OrientationChangedTrigger", "particleAttractorLinear_1", "PopInOnEnable",
        "PersonalizeDataDeleteInfo", "PersonalizeDataDeleteRequest", "PersonalizeDeleteNotice", "PersonalizeLegal",
        "PersonalizeOfferAccept", "PersonalizeOfferOff", "PersonalizeOfferOffConfirmation", "PersonalizeOfferOn",
        "PersonalizeOfferTermsAndPolicy", "PopUpTrasitionAnim", "PrivacyOptionsFormError", "QuitGamePopup", "RateUsPopup", "RateUsStarPopup", "ReplaceSounds", "rotaion_Z", "rotaion_Z_axis",
        "rotaion_Z_axis_objects", "ScaleGameObjectAnim", "ScrollHandler", "SelectLanguage", "setCoinAnimTarget",
        "SettingsPopup", "ShareIconManageScript", "SpotAdMainScreen", "SupportPopup", "TermsAndPolicyConfirmation", "TextStatusUpdater", "UIAudioController",
        "UIBackground", "UIPivotHandler", "UIPopup", "UIPopup_Position", "UIPopup_Size", "UIPopUpScale_Proportion",
        "UpdateAvailablePopup", "Visibility" };
    return names;
}

} // namespace tessivo
