#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tessivo {

class GameObject;
struct SkuData;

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
