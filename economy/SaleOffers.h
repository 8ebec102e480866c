#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tessivo {

// The kinds of seasonal sale; a kind's name begins its screens' names and text ids.
enum class RunnungSale {
    None = 0, CountDown, LunarSale, SpringSale, FreeToPlay, Valentine, DealsUnlocked, Holloween, festivalsale, Blackfriday, Shocktober,
    CyberMonday, SingleDay, Christmas, ThemeSale, Easter, StPatrick, USIndependenceDay, CommonSale
};
const char* NameOf(RunnungSale sale);
// The kind of exactly that name; None for any other text.
RunnungSale RunnungSaleNamed(std::string_view name);

// One sale window.
struct WindowSaleHandler {
    WindowSaleHandler(int id, RunnungSale sName, std::chrono::system_clock::time_point sDate, std::chrono::system_clock::time_point eDate)
        : id(id), saleName(sName), startDateSale(sDate), endDateSale(eDate)
    {
    }
    int id = 0;
    RunnungSale saleName = RunnungSale::None;
    std::chrono::system_clock::time_point startDateSale, endDateSale;
};

// One of the seven sale offers, copied from its catalogue entry.
struct SingleDaySaleInfo {
    int ID = 0;
    std::string sku;
    std::string storeId;
    std::string price;
    float baseprice = 0;
    int discount = 0;
    std::string actualprice;
};

// The seven offers' short names, by ID 1 to 7: two for players who never
// paid, five for paying players.
inline constexpr const char* kSaleOfferNames[7] = { "festivalsalenp1", "festivalsalenp2", "festivalsalep1", "festivalsalep2",
                                                    "festivalsalep3",  "festivalsalep4",  "festivalsalep5" };

// How much a player has spent at most in one purchase (0: never paid) picks
// the offers a sale shows.
enum class SpendTier { NonPayer, T1, T2, T3, T4, T5, T6 };
SpendTier SpendTierOf(double highestInAppAmount);
// The single offer for ID 0: 2 for a player who never paid, 6 below 4, else 7.
int SingleOfferId(double highestInAppAmount);
// The show counter's tier text: "NP" for a non-payer; else by tier "4.99",
// "4.99_9.99", ... "49.99", and "0" for a payer with a level of 0 or less.
std::string ShowCounterTier(bool isNonPaying, double highestInAppAmount);

} // namespace tessivo
