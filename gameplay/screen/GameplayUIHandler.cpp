/*
 * A tap on the combo button waits half a second, then acts on a step number kept in the settings:
 * explain the power, give it free, or ask for a rewarded video. The free use and the finished
 * video both end in AdMobAds_OnAdVideoCompleted, which grants the powers and later hides the
 * button; m_comboUsed stops a second grant. Two coroutines run alongside while the component is
 * enabled, sharing m_random but keeping separate bags and tweens. StopPowersAnim puts their
 * visuals back to rest, so it runs before they start and after they stop.
 */
#include "gameplay/screen/GameplayUIHandler.h"

#include "ads/AdController.h"
#include "ads/RewardedAdListener.h"
#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/screen/ComboPowerHelpPopup.h"
#include "gameplay/screen/Gameplay.h"
#include "profile/UserProfile.h"
#include "services/Analytics.h"
#include "services/FirebaseController.h"
#include "shell/InputController.h"
#include "shell/RewardedVideoAsk.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

#include <cmath>

namespace tessivo {

namespace {
constexpr const char* kGlow = "rotate_power_highlight";

// The stored step moves from 0 (help not yet shown) to 1 (free use next) to 2 (video), and
// OnComboWatchVideo is what advances it.
int ComboStep() { return Locator::Get<Settings>().Get(setting::OnComboPowerHelp); }

// One draw from a bag that is refilled with 0..count-1 when empty: each index once a cycle.
int Draw(std::vector<int>& bag, int count, Random& random)
{
    if (bag.empty())
        for (int i = 0; i < count; ++i)
            bag.push_back(i);
    const std::size_t at = random.Below(static_cast<std::uint32_t>(bag.size()));
    const int index = bag[at];
    bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(at));
    return index;
}
} // namespace

const PropertyTable& GameplayUIHandler::Properties()
{
    using P = PropertyOf<GameplayUIHandler>;
    using H = GameplayUIHandler;
    static const PropertyTable table {
        P::Path("comboPower", &H::m_comboPower), P::Path("bombPower", &H::m_bombPower),
        P::Path("rotate0", &H::m_rotate0),       P::Path("rotate1", &H::m_rotate1),
        P::Path("rotate2", &H::m_rotate2),       P::Path("videoIcon", &H::m_videoIcon),
        P::Path("freeText", &H::m_freeText),
    };
    return table;
}

// Any slot other than 0 or 1 gives the third button. The result can be null, and the glow loop
// asks again after its waits instead of holding the pointer.
GameObject* GameplayUIHandler::RotateButton(int slot)
{
    return slot == 0 ? m_rotate0.Get(Owner()) : slot == 1 ? m_rotate1.Get(Owner()) : m_rotate2.Get(Owner());
}

void GameplayUIHandler::OnEnable()
{
    if (GameObject* combo = m_comboPower.Get(Owner()))
        if (auto* button = combo->GetComponent<Button>())
            m_connections.Add(button->OnClick, [this] { OnComboPowerButtonPressed(); });
    m_connections.Add(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { AdMobAds_OnAdVideoCompleted(p); });
    // A first game usually runs while the analytics service starts after consent.
    m_connections.Add(FirebaseController::OnFirebaseInitializedEvent, [] {
        if (Locator::Get<Settings>().Get(setting::TutorialBegin) == 0)
            Locator::Get<Analytics>().TutorialStart();
    });
    ShowComboLook();
    StopPowersAnim();
    StartRoutine("RotateButtonsHighlightAnim", RotateButtonsHighlightAnim());
    StartRoutine("PowerHighlightAnim", PowerHighlightAnim());
}

void GameplayUIHandler::OnDisable()
{
    // Clearing here keeps a later OnEnable from adding a second set of handlers. The routines stop
    // before the visuals are reset, so neither can switch a glow or wobble back on afterwards.
    m_connections.Clear();
    StopRoutine("RotateButtonsHighlightAnim");
    StopRoutine("PowerHighlightAnim");
    StopPowersAnim();
}

std::string GameplayUIHandler::ComboState()
{
    GameObject* combo = m_comboPower.Get(Owner());
    if (!combo || !combo->ActiveSelf())
        return "hidden";
    // A hidden button is ruled out first, because the stored step says nothing about whether the
    // button is still on screen.
    const int step = ComboStep();
    return step <= 0 ? "help" : step == 1 ? "free" : "video";
}

void GameplayUIHandler::ShowComboLook()
{
    // Free until the free use is spent, then a video each time.
    const bool video = ComboStep() >= 2;
    if (GameObject* icon = m_videoIcon.Get(Owner()))
        icon->SetActive(video);
    if (GameObject* free = m_freeText.Get(Owner()))
        free->SetActive(!video);
}

void GameplayUIHandler::OnComboPowerButtonPressed()
{
    const Gameplay* game = Gameplay::Instance();
    if (!InputController::canInput() || !game || game->isLevelCompletedFlag || !game->canGamePlayInputFlag)
        return;
    // Input stays off for 1 second, longer than the 0.5 second delay below, so the delayed action
    // runs before another tap is accepted.
    if (auto* input = InputController::Instance())
        input->DisableInputForDelay(1);
    if (auto* sound = UIAudioController::Instance())
        sound->OnButtonTap();
    // Cancelling first means a repeated press restarts the delay instead of queueing a second run.
    CancelInvoke("OnComboWatchVideo");
    Invoke("OnComboWatchVideo", 0.5, [this] { OnComboWatchVideo(); });
}

void GameplayUIHandler::OnComboWatchVideo()
{
    Settings& stored = Locator::Get<Settings>();
    StackManager* stack = StackManager::Instance();
    // The step is read when the delay ends, not at the press, so the branch follows the setting as
    // it stands now.
    const int step = ComboStep();
    if (step > 1) {
        // Nothing is granted here; the reward comes through the OnAdVideoCompleted event connected
        // in OnEnable.
        AskForRewardedVideo(AdPlacement::ComboPower);
    } else if (step == 1) {
        if (stack && stack->PeekScreenName() == "ComboPowerHelpPopup")
            if (auto* help = stack->PeekScreen()->GetComponent<ComboPowerHelpPopup>())
                help->OnCloseButton();
        // The free use is marked as spent before the grant. The direct call then takes the same
        // path as a watched video, including its analytics event.
        stored.Set(setting::OnComboPowerHelp, 2);
        AdMobAds_OnAdVideoCompleted(AdPlacement::ComboPower);
    } else {
        // The first press only explains the power; the next one is free.
        stored.Set(setting::OnComboPowerHelp, 1);
        GameObject* help = stack ? stack->SpawnUIScreen("ComboPowerHelpPopup") : nullptr;
        GameObject* combo = m_comboPower.Get(Owner());
        if (auto* popup = help ? help->GetComponent<ComboPowerHelpPopup>() : nullptr; popup && combo)
            popup->SpawnHandAnimation(*combo, false);
    }
}

void GameplayUIHandler::AdMobAds_OnAdVideoCompleted(AdPlacement placement)
{
    // The event carries reports for other placements too, such as the gift popup's, so those are
    // dropped here. The flag is set before any crediting, which makes a repeated report do
    // nothing.
    if (placement != AdPlacement::ComboPower || m_comboUsed)
        return;
    m_comboUsed = true;
    Locator::Get<Analytics>().LogWatchVideoOtherLocationEvent("combopower_gameplay");
    // Credited and saved now; the icons that fly after only show it.
    if (UserProfile* profile = UserProfile::Instance()) {
        profile->UpdatePowerCount(GameDataType::RotatePower, 1);
        profile->UpdatePowerCount(GameDataType::BombPower, 1);
    }
    if (Gameplay* game = Gameplay::Instance()) {
        // The sync comes after the profile update, so that the running game works from the new
        // counts.
        game->SyncPowers();
        game->PlaySound("combo_reward");
        game->OnBombAddingFromCombo(0.05f, false);
        game->OnRoateAddingFromCombo(0.5f, false);
    }
    Invoke("DisableComboPower", 1.5, [this] { DisableComboPower(); });
}

void GameplayUIHandler::DisableComboPower()
{
    // The button is straightened before it is hidden, so it does not come back tilted if it is
    // shown again.
    if (GameObject* combo = m_comboPower.Get(Owner())) {
        Wobble(*combo, false);
        combo->SetActive(false);
    }
}

void GameplayUIHandler::StopPowersAnim()
{
    // The tween handle does not tell which slot was glowing, so the glow child of all three is
    // switched off. This also runs from OnEnable, before any tween has been started.
    m_glow.Kill();
    for (int slot = 0; slot < 3; ++slot)
        if (GameObject* button = RotateButton(slot))
            if (GameObject* glow = button->Find(kGlow))
                glow->SetActive(false);
    for (GameObject* button : { m_bombPower.Get(Owner()), m_comboPower.Get(Owner()) })
        if (button)
            Wobble(*button, false);
}

void GameplayUIHandler::Wobble(GameObject& button, bool on)
{
    auto& rect = RectOf(button);
    if (!on) {
        // One tween handle serves both power buttons: stopping either ends whichever wobble is
        // running, while the rotation is reset just on the button passed in.
        m_wobble.Kill();
        rect.SetRotation(0);
        return;
    }
    // A short shake, then a rest, over and over while it is on.
    Ref<RectTransform> ref(&rect);
    // The first half of the one-second loop holds two full swings that fade out. At t = 0.0625 the
    // sine is 1 and the fade 0.875, giving a rotation of 10.5; from t = 0.5 on it stays at 0. The
    // reference is checked on each step because the button may be destroyed while the tween runs.
    m_wobble = TweenFromTo(0, 1, 1.0f, [ref](float t) {
                   if (RectTransform* r = ref.Get())
                       r->SetRotation(t < 0.5f ? 12.0f * std::sin(t * 4 * 6.2831853f) * (1 - 2 * t) : 0.0f);
               }).SetEase(Ease::Linear).SetLoops(-1);
}

Routine GameplayUIHandler::PowerHighlightAnim()
{
    for (;;) {
        co_await Wait::Seconds(4);
        const int index = Draw(m_rndNo, 2, m_random);
        GameObject* entry = index == 0 ? m_bombPower.Get(Owner()) : m_comboPower.Get(Owner());
        // Skipping uses up this draw, so a hidden button still takes its turn in the bag and costs
        // just the 4 second wait.
        if (!entry || !entry->ActiveInHierarchy())
            continue;
        const Gameplay* game = Gameplay::Instance();
        const StackManager* stack = StackManager::Instance();
        double wait = 1;
        // Wobbling is held back while another screen lies on top or tutorial help is available;
        // the loop then simply waits 1 second and starts over.
        if (game && stack && stack->PeekScreen() == &Owner() && !game->isTutorialHelpAvailable) {
            auto* button = entry->GetComponent<Button>();
            if (index == 0 && button && !button->Interactable()) {
                wait = 2; // a bomb that cannot be used does not ask for attention
            } else {
                Wobble(*entry, true);
                wait = 3;
            }
        }
        // A wobble lasts 3 + 1 = 4 seconds, four rounds of its one-second loop. An unusable bomb
        // waits 2 + 1 = 3 seconds with no movement.
        co_await Wait::Seconds(wait);
        if (wait > 1)
            co_await Wait::Seconds(1);
        // The button is looked up again because it may have gone during the waits.
        if (GameObject* still = index == 0 ? m_bombPower.Get(Owner()) : m_comboPower.Get(Owner()))
            Wobble(*still, false);
    }
}

Routine GameplayUIHandler::RotateButtonsHighlightAnim()
{
    for (;;) {
        co_await Wait::Seconds(4);
        const int slot = Draw(m_rndNoRotate, 3, m_random);
        GameObject* button = RotateButton(slot);
        auto* image = button ? button->GetComponent<Image>() : nullptr;
        GameObject* glow = button ? button->Find(kGlow) : nullptr;
        // A grey (unhelpful) or hidden turn button never glows.
        if (glow && button->ActiveInHierarchy() && image && image->Material() != "Grey") {
            glow->SetActive(true);
            if (auto* glowImage = glow->GetComponent<Image>()) {
                // Full alpha is restored first, since the previous tween may have been killed
                // halfway through a fade.
                glowImage->SetColor(glowImage->GetColor().WithAlpha(1));
                // Fading down and back takes 1.6 seconds, so the longest glow, 32 checks of 0.25
                // seconds or 8 seconds, holds five full pulses.
                m_glow = TweenTo(*glowImage, "alpha", 0.35f, 0.8f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
            }
            // It stops as soon as its button greys (a tutorial step moving on, a turn that no longer helps).
            for (int k = 0; k < 32; ++k) {
                GameObject* b = RotateButton(slot);
                auto* i = b ? b->GetComponent<Image>() : nullptr;
                if (!i || !b->ActiveInHierarchy() || i->Material() == "Grey")
                    break;
                co_await Wait::Seconds(0.25);
            }
        } else {
            co_await Wait::Seconds(2);
        }
        // Both branches end here, so the tween is stopped and the glow hidden whether it ran its
        // full time, was cut short or never began.
        m_glow.Kill();
        if (GameObject* still = RotateButton(slot))
            if (GameObject* g = still->Find(kGlow))
                g->SetActive(false);
    }
}

} // namespace tessivo
