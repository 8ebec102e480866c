/*
 * Takes the rate-us popups from opening to a recorded answer. RateUsScreen::OnEnable flags the
 * keeper, lets the concrete popup connect its controls in Opened, and adds its State to the dump;
 * OnDisable undoes this and passes the answer on through Record. Button handlers go through
 * ButtonPair::Press and leave their answer in a member, since the keeper hears it only when the
 * popup is disabled. A yes in LikeTheGame leads to the star popup, whose slider drives the stars,
 * the rate button and a delayed close.
 */
#include "shell/RateUsPopups.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "platform/driver/DumpRegistry.h"
#include "profile/UserProfile.h"
#include "shell/ButtonPair.h"
#include "shell/RateUs_Manage.h"
#include "shell/StackManager.h"

#include <cmath>

namespace tessivo {

namespace {
Settings& Stored() { return Locator::Get<Settings>(); }
void AddNoThanks() { Stored().Set(setting::PressedNoThanks, Stored().Get(setting::PressedNoThanks) + 1); }

// A rate button of a popup: the store page, and the level-complete count starts again.
void Rate()
{
    if (UserProfile* profile = UserProfile::Instance()) {
        profile->RateUsCountOnLevelComplete = 0;
        profile->OnRateus();
    }
}
} // namespace

// Base

void RateUsScreen::OnEnable()
{
    if (RateUs_Manage* keeper = RateUs_Manage::Instance()) {
        keeper->ShowInDump();
        keeper->isRateUsScreen = true;
    }
    Opened();
    m_dumpId = DumpRegistry::Add(Owner().Name(), [this] { return State(); });
}

void RateUsScreen::OnDisable()
{
    // The handlers capture this, so they are dropped before the popup can be freed; the next
    // OnEnable then connects them afresh and not a second time.
    m_connections.Clear();
    // The dump entry calls State on this object and must not outlive it.
    DumpRegistry::Remove(m_dumpId);
    // The keeper made when this opened; gone only as the app ends, when nothing is made again.
    RateUs_Manage* keeper = Locator::Find<RateUs_Manage>();
    if (keeper && !keeper->IsDestroying()) {
        keeper->isRateUsScreen = false;
        Record(*keeper);
    }
}

// Do you like the game?

void LikeTheGame::Opened()
{
    ButtonPair::Bind(m_connections, *this, m_yes, [this] { OnYesButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, m_no, [this] { OnNoButtonPressed(); });
}

void LikeTheGame::OnYesButtonPressed()
{
    ButtonPair::Press(*this, "OnYesButton", [this] {
        // Record reads this as the popup goes, so it has to be set before CloseTop.
        LikedOurGame = true;
        // A fixed value: repeated yes answers leave it at 4 and do not add up.
        Stored().Set(setting::LikeTheGameClickedYes, 4);
        ButtonPair::CloseTop(); // may free this popup: only the stack from here on
        // Spawned after the close: opened first, the star popup would be on top and CloseTop would
        // take that one away.
        if (StackManager* stack = StackManager::Instance())
            stack->SpawnUIScreen("RateUsStarPopup", false, true);
    });
}

void LikeTheGame::OnNoButtonPressed()
{
    ButtonPair::Press(*this, "OnNoButton", [this] {
        LikedOurGame = false;
        ButtonPair::CloseTop();
    });
}

// LikedOurGame starts false, so a popup that goes without a yes is passed on as a dislike, unless
// an ask-later is pending in the keeper.
void LikeTheGame::Record(RateUs_Manage& keeper) { keeper.OnLoveOurGamePopupResult(LikedOurGame); }

nlohmann::json LikeTheGame::State() { return { { "LikedOurGame", LikedOurGame } }; }

const PropertyTable& LikeTheGame::Properties()
{
    using P = PropertyOf<LikeTheGame>;
    static const PropertyTable table {
        P::Path("yesButton", &LikeTheGame::m_yes),
        P::Path("noButton", &LikeTheGame::m_no),
    };
    return table;
}

// Do you love our game?

void LoveOurGame::Opened()
{
    ButtonPair::Bind(m_connections, *this, m_heart, [this] { OnHeartButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, m_heartBreak, [this] { OnHeartBreakButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, m_askLater, [this] { OnAskLater(); });
}

void LoveOurGame::OnHeartButtonPressed()
{
    ButtonPair::Press(*this, "OnHeartButton", [this] {
        LikedOurGame = true;
        ButtonPair::CloseTop();
    });
}

void LoveOurGame::OnHeartBreakButtonPressed()
{
    ButtonPair::Press(*this, "OnHeartBreakButton", [this] {
        LikedOurGame = false;
        ButtonPair::CloseTop();
    });
}

// Closes with no wait: the keeper then counts an ask-later instead of an answer.
void LoveOurGame::OnAskLater()
{
    // When Press returns false the flag stays down, so that press cannot turn a later answer into
    // an ask-later.
    if (ButtonPair::Press(*this, "OnAskLater", ButtonPair::CloseTop, 0.5f, ButtonPair::Sound::Tap, 0))
        if (RateUs_Manage* keeper = RateUs_Manage::Instance())
            keeper->hasPressedAskLater = true;
}

void LoveOurGame::Record(RateUs_Manage& keeper) { keeper.OnLoveOurGamePopupResult(LikedOurGame); }

nlohmann::json LoveOurGame::State()
{
    const RateUs_Manage* keeper = Locator::Find<RateUs_Manage>();
    return { { "LikedOurGame", LikedOurGame }, { "hasPressedAskLater", keeper && keeper->hasPressedAskLater } };
}

const PropertyTable& LoveOurGame::Properties()
{
    using P = PropertyOf<LoveOurGame>;
    static const PropertyTable table {
        P::Path("heartButton", &LoveOurGame::m_heart),
        P::Path("heartBreakButton", &LoveOurGame::m_heartBreak),
        P::Path("askLaterButton", &LoveOurGame::m_askLater),
    };
    return table;
}

// Rate us

void RateUsPopup::Opened()
{
    ButtonPair::Bind(m_connections, *this, m_rate, [this] { OnRateUsButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, m_noThanks, [this] { OnNoThanksButtonPressed(); });
}

void RateUsPopup::OnRateUsButtonPressed()
{
    if (!ButtonPair::Press(*this, "OnRateUsButton", ButtonPair::CloseTop, 0.5f, ButtonPair::Sound::Close))
        return;
    // Reached only when Press returned true. Record reads the flag when the popup is disabled, so
    // it must be set before the close takes effect.
    isLikedGame = true;
    Rate();
}

void RateUsPopup::OnNoThanksButtonPressed()
{
    if (ButtonPair::Press(*this, "OnNoThanksButton", ButtonPair::CloseTop, 0.5f, ButtonPair::Sound::Close))
        AddNoThanks();
}

void RateUsPopup::Record(RateUs_Manage& keeper) { keeper.OnRateUsResult(isLikedGame); }

nlohmann::json RateUsPopup::State() { return { { "isLikedGame", isLikedGame } }; }

const PropertyTable& RateUsPopup::Properties()
{
    using P = PropertyOf<RateUsPopup>;
    static const PropertyTable table {
        P::Path("rateButton", &RateUsPopup::m_rate),
        P::Path("noThanksButton", &RateUsPopup::m_noThanks),
    };
    return table;
}

// Stars

void RateUsStarPopup::Opened()
{
    ShowThanks(false);
    // The rate button starts visible at quarter opacity and deaf to taps; a release at five stars
    // enables it.
    ShowRateButton(true, false, 0.25f);
    ButtonPair::Bind(m_connections, *this, m_rate, [this] { OnRateButtonPressed(); });
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButtonPressed(); });
    if (Slider* slider = starSlider.Get(Owner())) {
        m_connections.Add(slider->OnValueChanged, [this](float value) { OnValueChanged(value); });
        m_connections.Add(slider->OnReleased, [this] { TouchUP(); });
    }
}

// Let go at 3, previousValue and onPointerUpUpdateValue are both 3: a slide to 2 fails all three
// tests and is ignored, 4 is taken, and going back to 3 is then taken too. Before the first
// release isTouch is false, so every value passes.
void RateUsStarPopup::OnValueChanged(float value)
{
    // Comes before the test below, so even a change that is then ignored stops the pending close;
    // the next release decides again.
    CancelInvoke("Close");
    // After a release the stars only go up, or stay at least at what was let go.
    if (!(value > previousValue || value >= onPointerUpUpdateValue || !isTouch))
        return;
    previousValue = static_cast<int>(value);
    // A star lights when the value exceeds its index: 3 lights stars 0, 1 and 2 and puts out 3 and
    // 4.
    for (int i = 0; i < 5; ++i)
        if (GameObject* star = Star(i))
            star->SetActive(value > i);
}

GameObject* RateUsStarPopup::Star(int i)
{
    GameObject* stars = parentOfEnableStar.Get(Owner());
    // Null when the parent link finds nothing, so callers test each star before use.
    return stars ? stars->Child(static_cast<std::size_t>(i)) : nullptr;
}

void RateUsStarPopup::TouchUP()
{
    isTouch = true;
    if (previousValue >= 5) {
        // After five stars the floor is 1: the player may slide back as far as one star, but a
        // value of 0 is ignored.
        onPointerUpUpdateValue = 1;
        ShowRateButton(true, true, 1);
        ShowThanks(false);
        return;
    }
    onPointerUpUpdateValue = previousValue;
    ShowRateButton(false, false, 1);
    ShowThanks(true);
    // The name ties this timer to CancelInvoke in OnValueChanged and IsInvoking in State; all
    // three must agree.
    Invoke("Close", 2, [] {
        // Another screen may have opened above this one during the wait, and CloseTop would then
        // close that screen.
        if (ButtonPair::IsOnTop("RateUsStarPopup"))
            ButtonPair::CloseTop();
    });
}

void RateUsStarPopup::ShowRateButton(bool shown, bool takesTaps, float alpha)
{
    if (Image* image = rateButtonImg.Get(Owner()))
        image->SetColor(Color::White().WithAlpha(alpha));
    if (Button* button = m_rate.Get(Owner())) {
        button->SetInteractable(takesTaps);
        button->Owner().SetActive(shown);
    }
}

void RateUsStarPopup::ShowThanks(bool shown)
{
    if (GameObject* thanks = textThankYou.Get(Owner()))
        thanks->SetActive(shown);
}

void RateUsStarPopup::OnRateButtonPressed()
{
    ButtonPair::Press(*this, "OnRateButton", [this] {
        isLikedGame = true;
        // Read only by State; Record takes its answer from previousValue.
        isRatePressed = true;
        Rate();
        ButtonPair::CloseTop();
    });
}

void RateUsStarPopup::OnCloseButtonPressed()
{
    ButtonPair::Press(*this, "OnCloseButton", ButtonPair::CloseTop, 0.5f, ButtonPair::Sound::Close);
}

void RateUsStarPopup::Record(RateUs_Manage& keeper)
{
    // Worked out from the stars, replacing what the rate button set: one star already gives true
    // and stores "RateUsDone", while none gives false and raises the no-thanks count by one.
    isLikedGame = previousValue != 0;
    if (previousValue == 0)
        AddNoThanks();
    keeper.OnRateUsResult(isLikedGame);
}

nlohmann::json RateUsStarPopup::State()
{
    Slider* slider = starSlider.Get(Owner());
    Button* rate = m_rate.Get(Owner());
    GameObject* thanks = textThankYou.Get(Owner());
    // Counts the star objects that are active, independently of previousValue, so the dump shows
    // both.
    int lit = 0;
    for (int i = 0; i < 5; ++i)
        lit += Star(i) && Star(i)->ActiveSelf() ? 1 : 0;
    // rateButton reads "hidden" when the link finds no button or its object is inactive, "shown"
    // when it takes taps, and "faded" when it is active but does not.
    return {
        { "value", slider ? slider->Value() : 0.0f },
        { "stars", lit },
        { "previousValue", previousValue },
        { "onPointerUpUpdateValue", onPointerUpUpdateValue },
        { "isTouch", isTouch },
        { "rateButton", !rate || !rate->Owner().ActiveSelf() ? "hidden" : rate->Interactable() ? "shown" : "faded" },
        { "thankYou", thanks && thanks->ActiveSelf() },
        { "closing", IsInvoking("Close") },
        { "isLikedGame", isLikedGame },
        { "isRatePressed", isRatePressed },
    };
}

const PropertyTable& RateUsStarPopup::Properties()
{
    using P = PropertyOf<RateUsStarPopup>;
    // Built on the first call and shared by reference afterwards.
    static const PropertyTable table {
        P::Path("starSlider", &RateUsStarPopup::starSlider),
        P::Path("rateButton", &RateUsStarPopup::m_rate),
        P::Path("rateButtonImg", &RateUsStarPopup::rateButtonImg),
        P::Path("closeButton", &RateUsStarPopup::m_close),
        P::Path("textThankYou", &RateUsStarPopup::textThankYou),
        P::Path("parentOfEnableStar", &RateUsStarPopup::parentOfEnableStar),
    };
    return table;
}

} // namespace tessivo
