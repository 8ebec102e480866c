#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/RateUsScreen.h"

namespace tessivo {

class Button;
class GameObject;
class Image;
class Slider;

// Stars slid out of five. Five stars offer the store page; fewer thank the
// player and close 2 s after the release, unless the stars change first.
// Any stars count as rated when it closes; none count as a no thanks.
class RateUsStarPopup final : public RateUsScreen {
public:
    RateUsStarPopup();

    // The slider was let go.
    void TouchUP();

    int previousValue = 0;
    int onPointerUpUpdateValue = 0;
    bool isTouch = false;
    bool isLikedGame = false;
    bool isRatePressed = false;

    static const PropertyTable& Properties();

protected:
    void Opened() override;
    void Record(RateUs_Manage& keeper) override;
    nlohmann::json State() override;

private:
    void OnValueChanged(float value);
    void ShowRateButton(bool shown, bool takesTaps, float alpha);
    void ShowThanks(bool shown);
    // The lit star images, 0 to 4.
    GameObject* Star(int i);

    Link<Slider> starSlider;
    Link<Image> rateButtonImg;
    Link<Button> m_rate;
    Link<GameObject> textThankYou;
    Link<GameObject> parentOfEnableStar;
};

} // namespace tessivo
