#pragma once

#include "shell/Singleton.h"

namespace tessivo {

// What the rate-us popups record when they close: whether the player likes
// the game (or asked to be asked later) and whether they rated it. Nothing in
// the game opens those popups yet; the main menu only looks this keeper up.
class RateUs_Manage final : public Singleton<RateUs_Manage> {
public:
    // The like question closed: Status is the answer, unless ask-later was pressed.
    void OnLoveOurGamePopupResult(bool Status);
    // A rating popup closed: true stores "RateUsDone".
    void OnRateUsResult(bool Status);
    // Online: the rate question counts as asked this run ("DoShowRateUs" 0); it opens nothing.
    void ShowRateUsPopup();
    bool DoShowRateUsPopup() const;
    static bool IsRateUSFlowEnabled() { return false; }
    void CallPOpupOnFrequency() {}
    // Every answer forgotten, the session count too.
    void ResetFlowAndStartAgain();

    bool isRateUsAskedInSession = false;
    int levelCompleteBaseLevel = 1;
    bool hasPressedAskLater = false;
    bool isRateUsScreen = false;
};

} // namespace tessivo
