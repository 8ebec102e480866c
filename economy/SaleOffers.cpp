/*
 * Turns sale kinds into names and back, and sorts a player's highest purchase into the tiers that
 * pick offers and label the show counter. Both name functions share one table indexed by the
 * enum's value, and the counter text rests on the cutoffs in SpendTierOf.
 */
#include "economy/SaleOffers.h"

#include <array>

namespace tessivo {

namespace {

// The order must match RunnungSale, because the enum's value is the index; a new kind needs its
// name at the same position.
constexpr std::array<const char*, 19> kNames = { "None",      "CountDown",   "LunarSale", "SpringSale",    "FreeToPlay",
                                                 "Valentine", "DealsUnlocked", "Holloween", "festivalsale", "Blackfriday",
                                                 "Shocktober", "CyberMonday", "SingleDay", "Christmas",    "ThemeSale",
                                                 "Easter",    "StPatrick",   "USIndependenceDay", "CommonSale" };

} // namespace

const char* NameOf(RunnungSale sale)
{
    // A negative value becomes a huge index here, so the single bound check below catches it too.
    const auto at = static_cast<std::size_t>(sale);
    return at < kNames.size() ? kNames[at] : "None";
}

RunnungSale RunnungSaleNamed(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i])
            return static_cast<RunnungSale>(i);
    return RunnungSale::None;
}

SpendTier SpendTierOf(double a)
{
    // Upper bounds are exclusive: 3.99 gives T1, while 4.99 is not below 4 and gives T2.
    if (a <= 0)
        return SpendTier::NonPayer;
    if (a < 4)
        return SpendTier::T1;
    if (a < 9)
        return SpendTier::T2;
    if (a < 19)
        return SpendTier::T3;
    if (a < 24)
        return SpendTier::T4;
    if (a < 49)
        return SpendTier::T5;
    return SpendTier::T6;
}

int SingleOfferId(double a) { return a == 0 ? 2 : a < 4 ? 6 : 7; }

std::string ShowCounterTier(bool isNonPaying, double a)
{
    if (isNonPaying)
        return "NP";
    switch (SpendTierOf(a)) {
    case SpendTier::NonPayer: return "0";
    case SpendTier::T1: return "4.99";
    case SpendTier::T2: return "4.99_9.99";
    case SpendTier::T3: return "9.99_19.99";
    case SpendTier::T4: return "19.99_24.99";
    case SpendTier::T5: return "24.99_49.99";
    case SpendTier::T6: return "49.99";
    }
    return "0";
}

} // namespace tessivo
