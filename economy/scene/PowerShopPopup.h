#pragma once

#include "ads/AdPlacement.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "profile/GameDataType.h"
#include "shell/ScreenBase.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class GameObject;

// One offer of the power shop: a coin price, or one rewarded video, and a count.
struct PowerOffer {
    bool video = false;
    std::optional<int> coins; // none for a video, or a price that is not a whole number
    int count = 0;
    std::string price; // as written
};

// "video_3,100_3,..." into offers; the price "video" in any case is one rewarded video.
std::vector<PowerOffer> ParsePowerOffers(const std::string& list);

// The screen "PowerShopPopup": rotate or bomb powers in fixed bundles, the
// first for one rewarded video and the others for coins. The game screen
// opens it and sets thisPowerDataType before its offers are built.
class PowerShopPopup final : public ScreenBase {
public:
    static constexpr const char* ScreenName = "PowerShopPopup";
    static constexpr AdPlacement Placement = AdPlacement::PowerShopPopup;

    PowerShopPopup();

    GameDataType thisPowerDataType = GameDataType::RotatePower;
    std::vector<std::string> PowerArrayValue;
    int objValue = 1;  // the offer being taken
    int coinValue = 1; // its price

    void PowerCall();
    void OnFreeVideoButtonPressed() { Run("OnFreeVideoButton"); }
    void OnFreeVideoButton();
    // The offer's index is taken with a tap that passes the input gate, never by one made during the block.
    void OnCoinButtonPressed(int value);
    void OnCoinButton();
    void OnAddCoinButtonPressed() { Run("OnAddCoinButton"); }
    void OnAddCoinButton();
    void OnCloseButtonPressed() { Run("OnCloseButton"); }
    void OnCloseButton();
    void OnVideoAdCompleted();
    void CallPowerCount();

    nlohmann::json DumpState();
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnAdVideoCompleted(AdPlacement placement);
    const PowerOffer* Offer(int index) const;
    int Kind() const { return static_cast<int>(thisPowerDataType); }
    void SetKind(int kind) { thisPowerDataType = static_cast<GameDataType>(kind); }

    std::vector<Link<GameObject>> powerObjects;
    std::string bombSprite = "power_bomb", rotateSprite = "power_rotate"; // power_img[0] and [1]
    Link<GameObject> tiltle_text_bomb, tiltle_text_rotate, desc_text_power, desc_text_rotate;
    Link<GameObject> MainCOntent;

    std::vector<PowerOffer> m_offers;
    bool m_videoAsked = false;
};

} // namespace tessivo
