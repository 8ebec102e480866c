#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tessivo {

class AudioSource;
class GameObject;
class Text;
struct SkuData;

// Counts in the cloud how often the sale offers were shown: one ADD of 1 to
// "BestDealShow" (or "MoreDealShow") in the row of the player's platform and
// spend tier. Sends nothing without a gateway or a cloud identity, or on a test device.
class ShopScreenDataController final : public Component {
public:
    static constexpr const char* Table = "Tessivo_DySale_Details";
    static ShopScreenDataController* Instance() { return Locator::Find<ShopScreenDataController>(); }

    void PassData(bool isFromSaleScreen, bool isNonPaying, double HighestInAppAmount, bool isMoreOfferPressed);
    // The row key the show counts under: platform, "Sale_" or "Shop_", tier text.
    static std::string UserType(bool isFromSaleScreen, bool isNonPaying, double HighestInAppAmount);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
};

// The sale popup of one offer, the one the player's spend level picks.
class SingleDaySaleScreen final : public ScreenBase {
public:
    static constexpr const char* ScreenName = "SingleDaySaleScreen";

    SingleDaySaleScreen();

    Link<Text> txtPercentOff, txtOldPrice, txtSetPercentOff, txtDescription;
    Link<GameObject> price, RewardPanel, discountBadge;
    std::string audio_DiscountBadge;
    std::string lastScreen = "LevelFail", clickedInApp;

    void OnCloseButtonPressed() { Run("OnBackButton"); }
    void OnBackButton();
    nlohmann::json DumpState();
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fill();
    int m_shownOffer = 0;
};

// The tiered sale popup: two offers for a player who never paid, else three
// or four picked by the spend tier, each with its coin picture.
class SpecialSaleOfferScreen final : public ScreenBase {
public:
    SpecialSaleOfferScreen();

    Link<GameObject> npOffer1, npOffer2, Offer1, Offer2, Offer3, Offer4, NonPayer, Payer;
    std::string GiftImageArry; // four sprite names, separated by spaces
    double HighestInAppAmount = 0;
    bool isUserNonPayer = true;

    void setUpOffer(GameObject& offer, const SkuData& entry, const std::string* picture);
    void OnMoreDealsButtonPressed() { Run("OnMoreDealButton"); }
    void OnMoreDealButton();
    void OnCloseButtonPressed() { Run("OnBackButton"); }
    void OnBackButton();
    nlohmann::json DumpState();
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void SetWindowsPanelOrder(int order);
    std::vector<std::string> m_shown; // offer object: short name, for the dump
};

} // namespace tessivo
