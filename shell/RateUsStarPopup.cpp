/*
 * Turns slider movement into a rating and decides how the popup closes. Opened connects the
 * slider: OnValueChanged lights the stars and keeps their count in previousValue, and TouchUP uses
 * that count on release either to enable the rate button or to schedule the close. Record derives
 * the final answer from the same count.
 */
#include "shell/RateUsStarPopup.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "shell/ButtonPair.h"
#include "shell/RateUs_Manage.h"

namespace tessivo {

RateUsStarPopup::RateUsStarPopup()
{
    Action("OnRateButton", [this] {
        isLikedGame = true;
        isRatePressed = true;
        Rate();
        // Closing comes last, since it may free the popup whose members are set above.
        ButtonPair::CloseTop();
    });
    Action("OnCloseButton", ButtonPair::CloseTop);
}

void RateUsStarPopup::Opened()
{
    ShowThanks(false);
    ShowRateButton(true, false, 0.25f);
    if (Slider* slider = starSlider.Get(Owner())) {
        m_connections.Add(slider->OnValueChanged, [this](float value) { OnValueChanged(value); });
        m_connections.Add(slider->OnReleased, [this] { TouchUP(); });
    }
}

void RateUsStarPopup::OnValueChanged(float value)
{
    // Stops the pending close even when the new value is rejected just below.
    CancelInvoke("Close");
    // After a release the stars only go up, or stay at least at what was let go.
    if (!(value > previousValue || value >= onPointerUpUpdateValue || !isTouch))
        return;
    // After a release at 3, a value of 2 does not get here; 4 does, and so does a return to 3,
    // which equals the released count.
    previousValue = static_cast<int>(value);
    for (int i = 0; i < 5; ++i)
        if (GameObject* star = Star(i))
            star->SetActive(value > i);
}

GameObject* RateUsStarPopup::Star(int i)
{
    GameObject* stars = parentOfEnableStar.Get(Owner());
    return stars ? stars->Child(static_cast<std::size_t>(i)) : nullptr;
}

void RateUsStarPopup::TouchUP()
{
    isTouch = true;
    if (previousValue >= 5) {
        // With a floor of 1, a slide back from five stars can reach one star but not none.
        onPointerUpUpdateValue = 1;
        ShowRateButton(true, true, 1);
        ShowThanks(false);
        return;
    }
    onPointerUpUpdateValue = previousValue;
    ShowRateButton(false, false, 1);
    ShowThanks(true);
    Invoke("Close", 2, [] {
        // If another screen has come on top within the two seconds, CloseTop would close that one.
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

void RateUsStarPopup::Record(RateUs_Manage& keeper)
{
    // The count decides, whatever the rate button set: 1 to 5 stars are passed on as true, 0 as
    // false plus one more stored no-thanks.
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
    int lit = 0;
    // Counted from the active star objects, not copied from previousValue.
    for (int i = 0; i < 5; ++i)
        lit += Star(i) && Star(i)->ActiveSelf() ? 1 : 0;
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
    static const PropertyTable table {
        P::Path("starSlider", &RateUsStarPopup::starSlider),
        P::Path("rateButton", &RateUsStarPopup::m_rate),
        P::Path("rateButtonImg", &RateUsStarPopup::rateButtonImg),
        P::Path("textThankYou", &RateUsStarPopup::textThankYou),
        P::Path("parentOfEnableStar", &RateUsStarPopup::parentOfEnableStar),
    };
    return table;
}

} // namespace tessivo
