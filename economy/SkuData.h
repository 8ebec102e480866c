#pragma once

#include "economy/PurchaseRewards.h"

#include <string>
#include <vector>

namespace tessivo {

// One store offer of the catalogue. Prices are texts as the player sees them;
// baseprice is the plain number ("4.99") and actualprice the undiscounted
// price with its "$".
struct SkuData {
    SkuData(std::string sku, std::string currencycode, std::string price, int isconsumable, int id,
        std::string rewardtext, std::string inappdescription, float priceamountmicros,
        std::vector<PurchaseRewards> purchaserewardsdata, std::string baseprice, int discount, std::string actualprice);

    std::string sku;
    std::string currencycode;
    std::string price;
    std::string baseprice;
    int isconsumable = 0;
    int id = 0;
    std::string rewardtext; // coin offers: the coin count as a whole number ("1200")
    std::string inappdescription;
    std::vector<PurchaseRewards> purchaserewardsdata;
    float priceamountmicros = 0;
    int discount = 0; // percent, or the multiplier some sale screens show
    std::string actualprice;
};

} // namespace tessivo
