#pragma once

#include "engine/Component.h"

#include <vector>

namespace tessivo {

class RectTransform;

// A slide-in for screens that carry it: the panel slides in from the left, a
// white image stretches out of the key panel, then the headline and the
// staged groups appear one after another. The input gate stays closed from the
// enable until the last group is shown. The screen that carries it calls
// SpawnAnim and DispawnAnim.
class PopUpTrasitionAnim final : public Component {
public:
    // Scene values.
    Ref<RectTransform> MainContent;
    float MainContentAnimFrom = 640; // set again on every enable
    float delayForMContent = 0.5f;
    Ref<RectTransform> Content;
    Ref<RectTransform> KeyPanel;
    Ref<RectTransform> WhiteImageToStretch;
    float Top = 0;
    float Bottom = 0;
    float delayForContent = 0.5f;
    float BetweenDelay = 0.5f;
    Ref<GameObject> TopContentAnim;
    std::vector<Ref<GameObject>> AlphaBendList; // each with a canvas group
    std::vector<Ref<GameObject>> WatchVideoBtn;
    std::vector<Ref<GameObject>> ScaleBendList;
    float TransformHight = 0;

    void SpawnAnim();
    void UpdateSpawnningScreen(float desplacement);
    void DispawnAnim();

protected:
    void OnEnable() override;

private:
    Routine IntroAnim();
    static bool IsLandscapeLeft();
};

} // namespace tessivo
