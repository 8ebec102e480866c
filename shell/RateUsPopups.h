#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace tessivo {

class Button;
class GameObject;
class Image;
class RateUs_Manage;
class Slider;

// What the four rate-us popups share: while one is up the rate-us keeper knows
// a rate-us screen shows, and when it goes the answer it holds is recorded.
// Its state appears in the driver's dump under the screen's name.
class RateUsScreen : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

    // Connects the buttons (into m_connections, cleared when it goes).
    virtual void Opened() = 0;
    virtual void Record(RateUs_Manage& keeper) = 0;
    virtual nlohmann::json State() = 0;

    Connections m_connections;

private:
    std::uint64_t m_dumpId = 0;
};

// "Do you like the game?" Yes leads on to the star rating.
class LikeTheGame final : public RateUsScreen {
public:
    void OnYesButtonPressed();
    void OnNoButtonPressed();

    bool LikedOurGame = false;

    static const PropertyTable& Properties();

protected:
    void Opened() override;
    void Record(RateUs_Manage& keeper) override;
    nlohmann::json State() override;

private:
    Link<Button> m_yes;
    Link<Button> m_no;
};

// "Do you love our game?" answered with a heart, a broken heart, or ask me later.
class LoveOurGame final : public RateUsScreen {
public:
    void OnHeartButtonPressed();
    void OnHeartBreakButtonPressed();
    void OnAskLater();

    bool LikedOurGame = false;

    static const PropertyTable& Properties();

protected:
    void Opened() override;
    void Record(RateUs_Manage& keeper) override;
    nlohmann::json State() override;

private:
    Link<Button> m_heart;
    Link<Button> m_heartBreak;
    Link<Button> m_askLater;
};

// Rate us on the store page, or no thanks.
class RateUsPopup final : public RateUsScreen {
public:
    void OnRateUsButtonPressed();
    void OnNoThanksButtonPressed();

    bool isLikedGame = false;

    static const PropertyTable& Properties();

protected:
    void Opened() override;
    void Record(RateUs_Manage& keeper) override;
    nlohmann::json State() override;

private:
    Link<Button> m_rate;
    Link<Button> m_noThanks;
};

// Stars slid out of five. Five stars offer the store page; fewer thank the
// player and close 2 s after the release, unless the stars change first.
// Any stars count as rated when it closes; none count as a no thanks.
class RateUsStarPopup final : public RateUsScreen {
public:
    void OnRateButtonPressed();
    void OnCloseButtonPressed();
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
    Link<Button> m_close;
    Link<GameObject> textThankYou;
    Link<GameObject> parentOfEnableStar;
};

} // namespace tessivo
