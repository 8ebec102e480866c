/*
 * Keeps the pause screen in step with two shared states: the game's pause flag, set while the
 * screen is enabled, and the sound and music statuses held by AudioManager. Opening draws both
 * switches from those statuses and wires their presses, which go through Toggle to flip a status
 * and then slide the switch to it. The actions registered in the constructor leave through
 * StackManager or open the shop over this screen. The popup keeps no copy of the statuses, so what
 * it draws comes from AudioManager.
 */
#include "gameplay/popups/PausePopup.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "economy/CustomizeShopTabs.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/screen/Gameplay.h"
#include "gameplay/screen/SliderHelpInfoPopup.h"
#include "shell/AudioManager.h"
#include "shell/Constants.h"
#include "shell/InputController.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

namespace tessivo {

const PropertyTable& PausePopup::Properties()
{
    using P = PropertyOf<PausePopup>;
    static const PropertyTable table {
        P::Path("tSound", &PausePopup::tSound), P::Path("tMusic", &PausePopup::tMusic), P::Field("onBadge", &PausePopup::onBadge),
        P::Field("offBadge", &PausePopup::offBadge), P::Field("buttonSwapSound", &PausePopup::buttonSwapSound),
    };
    return table;
}

PausePopup::PausePopup()
{
    // Play and close are two names for one action: either button takes one step back on the stack,
    // and OnDisable then ends the pause.
    Action("OnPlayButton", [this] { OnPlayButton(); });
    Action("OnCloseButton", [this] { OnPlayButton(); });
    Action("OnEpisodeButton", [this] { OnEpisodeButton(); });
    Action("OnSpotShopButton", [this] { OnSpotShopButton(); });
    ReportState([this] { return DumpState(); });
}

void PausePopup::OnEnable()
{
    ScreenBase::OnEnable();
    Constants::isGamePause = true;
    // A delay of 0 makes ButtonAnim place the parts at once, so the switches open already showing
    // the current status instead of sliding to it.
    if (GameObject* sound = tSound.Get(Owner()))
        ButtonAnim(*sound, AudioManager::SoundStatus, 0);
    if (GameObject* music = tMusic.Get(Owner()))
        ButtonAnim(*music, AudioManager::MusicStatus, 0);
    // The switches act at once, with their own sound.
    auto toggle = [this](GameObject* t, void (PausePopup::*press)()) {
        // A switch whose link finds no object, or whose object has no Button, gets no handler.
        if (Button* button = t ? t->GetComponent<Button>() : nullptr)
            m_connections.Add(button->OnClick, [this, press] { (this->*press)(); });
    };
    toggle(tSound.Get(Owner()), &PausePopup::OnSoundBtnPressed);
    toggle(tMusic.Get(Owner()), &PausePopup::OnMusicBtnPressed);
}

void PausePopup::OnDisable()
{
    ScreenBase::OnDisable();
    Constants::isGamePause = false;
    // There may be no game screen left by now, as when the player goes home; the combo bar is then
    // nobody's concern.
    if (Gameplay* game = Gameplay::Instance())
        game->EnableBarFromPauseExit();
}

void PausePopup::ButtonAnim(GameObject& t, bool status, float delay)
{
    GameObject* knob = t.Find("btnOn/btnOn_sliced");
    GameObject* fill = t.Find("btnOn/btnEnable_sliced");
    if (knob)
        if (auto* image = knob->GetComponent<Image>())
            image->SetSprite(status ? onBadge : offBadge);
    // The knob slides along x alone: 30 for on, -30 for off, each keeping the y it has. The fill
    // does not move but fades between alpha 1 and 0.
    const float x = status ? 30.0f : -30.0f;
    const float alpha = status ? 1.0f : 0.0f;
    if (delay <= 0) {
        if (knob)
            RectOf(*knob).SetAnchoredPosition({ x, RectOf(*knob).AnchoredPosition().y });
        if (fill)
            if (auto* image = fill->GetComponent<Image>())
                image->SetAlpha(alpha);
        return;
    }
    if (knob)
        TweenTo(RectOf(*knob), "anchoredPosition", Vec2 { x, RectOf(*knob).AnchoredPosition().y }, delay).SetEase(Ease::Linear);
    if (fill)
        if (auto* image = fill->GetComponent<Image>())
            TweenTo(*image, "alpha", alpha, delay).SetEase(Ease::Linear);
}

void PausePopup::Toggle(Link<GameObject>& toggle, void (*flip)(), bool (*status)())
{
    // Half a second without input outlasts the 0.15 second slide, so a quick double tap flips the
    // status once and not back again.
    if (!InputController::canInput())
        return;
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(0.5f);
    // Requested before the flip, so the click is asked for under the status the player is leaving.
    if (auto* sound = UIAudioController::Instance())
        sound->OnPlayAudioOneShot(buttonSwapSound);
    flip();
    // The status is read back after the flip, so the switch shows what AudioManager now holds.
    if (GameObject* t = toggle.Get(Owner()))
        ButtonAnim(*t, status(), 0.15f);
}

void PausePopup::OnSoundBtnPressed() { Toggle(tSound, &AudioManager::ToggleSoundStatus, &AudioManager::isSoundEnabled); }
void PausePopup::OnMusicBtnPressed() { Toggle(tMusic, &AudioManager::ToggleMusicStatus, &AudioManager::isMusicEnabled); }

void PausePopup::OnPlayButton()
{
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
}

// The first back closes this screen; the second reaches the game screen,
// which the stack, seeing home pressed, replaces with the home screen.
void PausePopup::OnEpisodeButton()
{
    // Set before the first step back, because the stack looks at this flag when the game screen is
    // reached.
    if (Gameplay* game = Gameplay::Instance())
        game->isHomeButtonPressedFlag = true;
    if (StackManager* stack = StackManager::Instance()) {
        stack->OnBackButtonPressed(true);
        // A tutorial step's panel goes with the game; the step resumes next time.
        if (SliderHelpInfoPopup* panel = SliderHelpInfoPopup::Instance(); panel && stack->PeekScreen() == &panel->Owner()) {
            // The panel takes a step back of its own. With it on top there are three in all: this
            // screen, the panel, the game; without it there are two.
            panel->isButtonClicked = true;
            stack->OnBackButtonPressed(true);
        }
        stack->OnBackButtonPressed(true);
    }
}

// The shop opens over this screen and comes back to it.
void PausePopup::OnSpotShopButton()
{
    // Each step can yield null, and the chain then ends without touching the tabs.
    if (StackManager* stack = StackManager::Instance())
        if (GameObject* shop = stack->SpawnUIScreen(CustomizeShopTabs::ScreenName))
            if (auto* tabs = shop->GetComponent<CustomizeShopTabs>())
                tabs->setTab(Origin::none); // the tab the player opened last
}

void PausePopup::OnChangeTheme()
{
    Settings& stored = Locator::Get<Settings>();
    // Cycles through the backgrounds 0, 1 and 2: a stored 1 becomes 2, and a stored 2 gives 3,
    // which wraps to 0.
    const int next = stored.Get(setting::BGId) + 1;
    stored.Set(setting::BGId, next < 3 ? next : 0);
}

nlohmann::json PausePopup::DumpState() const
{
    return { { "sound", AudioManager::SoundStatus }, { "music", AudioManager::MusicStatus }, { "paused", Constants::isGamePause } };
}

} // namespace tessivo
