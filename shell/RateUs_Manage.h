#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <cstdint>

namespace tessivo {

// What the rate-us popups record when they close: whether the player likes
// the game (or asked to be asked later) and whether they rated it. Nothing in
// the game opens those popups; the main menu only looks this keeper up. The
// driver's dump shows it, with the stored answers, under "RateUs".
class RateUs_Manage final : public Component {
public:
    static RateUs_Manage* Instance() { return Locator::Find<RateUs_Manage>(); }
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
    // The dump shows the keeper from the first time the rate-us flow asks for it.
    void ShowInDump();

    bool isRateUsAskedInSession = false;
    int levelCompleteBaseLevel = 1;
    bool hasPressedAskLater = false;
    bool isRateUsScreen = false;

protected:
    void Awake() override { ProvideOnce<RateUs_Manage>(); }
    void OnDisable() override;

private:
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
