#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <vector>

namespace tessivo {

class RectTransform;

// A slide-in for screens that carry it: the panel slides in from the left, a
// white image stretches out of the key panel, then the headline and the
// staged groups appear one after another. The input gate stays closed from the
// enable until the last group is shown, but never for good: not past the
// longest the sequence can take (the screen may never call SpawnAnim), and
// not once the screen has gone before its sequence ended. The screen that
// carries it calls SpawnAnim and DispawnAnim.
class PopUpTrasitionAnim final : public Component {
public:
    // Set on the template.
    Link<RectTransform> MainContent;
    float MainContentAnimFrom = 640; // set again on every enable
    float delayForMContent = 0.5f;
    Link<RectTransform> Content;
    Link<RectTransform> KeyPanel;
    Link<RectTransform> WhiteImageToStretch;
    float Top = 0;
    float Bottom = 0;
    float delayForContent = 0.5f;
    float BetweenDelay = 0.5f;
    Link<GameObject> TopContentAnim;
    std::vector<Link<GameObject>> AlphaBendList; // each with a canvas group
    std::vector<Link<GameObject>> WatchVideoBtn;
    std::vector<Link<GameObject>> ScaleBendList;
    float TransformHight = 0;

    void SpawnAnim();
    void UpdateSpawnningScreen(float desplacement);
    void DispawnAnim();

    static const PropertyTable& Properties();

    // The longest the gate is held for one sequence, from its start.
    float LongestHold() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine IntroAnim();
    void HoldGate();
    void ReleaseGate();
    static bool IsLandscapeLeft();

    bool m_holdingGate = false;
};

} // namespace tessivo
