/*
 * Builds a catalogue offer, moving the texts and the reward list from the by-value parameters into
 * the fields.
 */
#include "economy/SkuData.h"

#include <utility>

namespace tessivo {

// Initialisers follow the fields' declaration order, not the parameters' order. Several
// neighbouring parameters are strings, so swapping two arguments still compiles.
SkuData::SkuData(std::string sku_, std::string currencycode_, std::string price_, int isconsumable_, int id_,
    std::string rewardtext_, std::string inappdescription_, float priceamountmicros_,
    std::vector<PurchaseRewards> purchaserewardsdata_, std::string baseprice_, int discount_, std::string actualprice_)
    : sku(std::move(sku_))
    , currencycode(std::move(currencycode_))
    , price(std::move(price_))
    , baseprice(std::move(baseprice_))
    , isconsumable(isconsumable_)
    , id(id_)
    , rewardtext(std::move(rewardtext_))
    , inappdescription(std::move(inappdescription_))
    , purchaserewardsdata(std::move(purchaserewardsdata_))
    , priceamountmicros(priceamountmicros_)
    , discount(discount_)
    , actualprice(std::move(actualprice_))
{
}

} // namespace tessivo
