#pragma once

#include "ads/AdPlacement.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"
#include "shell/OrientationDetector.h"
#include "shell/ScreenBase.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tessivo {

class Button;
class RectTransform;
class ScrollRect;
class Text;

// The screen "CoinShopPopup": the catalogue's coin offers in a portrait and a
// landscape copy, and free coins for one rewarded video. The desktop has no
// store, so a row's buy button only answers the tap; a line under the list
// says purchases are not available in this version.
class CoinShopPopup final : public ScreenBase {
public:
    static constexpr const char* ScreenName = "CoinShopPopup";
    static constexpr AdPlacement Placement = AdPlacement::CoinShopPopup;

    CoinShopPopup();

    // Catalogue position shown by each row: 0 to 4, then 6, 7, ... (5 is the bundle).
    static int CataloguePositionOfRow(int row);
    // Portrait: "topshadow" while the content's y is at least 10, "bottomshadow" while at most 110.
    static bool TopShadowShown(float y) { return y >= 10; }
    static bool BottomShadowShown(float y) { return y <= 110; }
    // Landscape: "leftshadow" while x is at most -10, "rightshadow" while at least -290.
    static bool LeftShadowShown(float x) { return x <= -10; }
    static bool RightShadowShown(float x) { return x >= -290; }

    void OnFreeVideoButtonPressed() { Run("OnFreeVideoButton"); }
    void OnFreeVideoButton();
    void OnCloseButtonPressed() { Run("OnCloseButton"); }
    void OnCloseButton();
    void OnMoreDealButtonClick(Button* button);
    void OnScrollValueChanged(RectTransform& content);
    void OnScrollValueChangedLandscape(RectTransform& content);
    void OnVideoAdCompleted();

    nlohmann::json DumpState();
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyOrientation(ScreenOrientation orientation);
    void FillRows();
    void OnAdVideoCompleted(AdPlacement placement);
    bool HideShadows() const;
    Routine EnableScrollingSoon();

    std::vector<Link<GameObject>> lstShopTransforms, lstShopTransformsLandscape;
    Link<Text> videoText, videoTextLandscape;
    Link<GameObject> MainContentPortrait, MainContentLandscape;
    Link<RectTransform> contentTrans, contentTransLandscape;
    Link<ScrollRect> scrollRect, scrollRectLandscape;

    bool m_videoAsked = false; // a completion pays only a video this opening asked for, once
};

} // namespace tessivo
