#pragma once

#include "core/Event.h"
#include "economy/SaleOffers.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "economy/links/SeasonalSaleLink.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

// The seasonal (single-day) sale: while one of its windows runs it offers
// seven catalogue offers, counts down to the window's end and opens its sale
// screen at most every "DynamicSaleAutoOpenTime" minutes. Nothing in the game
// adds a window, so as shipped it never starts.
class SingleDaySaleController final : public Component, public SeasonalSaleLink {
    static inline Event<bool> s_response;

public:
    using TimePoint = std::chrono::system_clock::time_point;

    static SingleDaySaleController* Instance() { return s_instance; }
    // True when a sale starts, false when it stops.
    static inline Sink<bool> OnSingleDaySaleResponse { s_response };

    // Starts the look for a running window (0.2 s later).
    void CheckforSingleDaySale(bool isFromLevelComplete) override;
    bool isSingleDaySaleAvailable() const override { return isSingleDaySaleAvailable_; }
    // The offer of an ID; 0 picks the one for the player's spend level. None when the sale lacks it.
    const SingleDaySaleInfo* GetOfferToDisplay(int IDToReturn) const;
    void ShowSingleDaySale(bool autoSpawn, const std::string& fromScreen = {});
    void StopSingleDaySale();

    // The idle operations: a window from the dynamic sale's first row, the kind by its name, and the opener.
    void SetSaleData();
    void CurrentRunningSale();
    void SpawnUIScreenWithDelay();

    bool isSingleDaySaleAvailable_ = false;
    RunnungSale runnungSale = RunnungSale::None;
    RunnungSale notificationSale = RunnungSale::None;
    std::vector<WindowSaleHandler> lstAllSaleDetails;
    std::vector<SingleDaySaleInfo> listSaleInfo;
    double HighestInAppAmount = 0;
    TimePoint OfferStartDate {}, OfferEndDateSale {};
    std::string SaleName;
    std::vector<int> sDate, eDate;
    bool doShowOnShopScreen = false, doShowFromLevelFail = false, doShowFromLevelComplete = false, doShowPopup = false, isMultipleSale = false;

    static constexpr const char* kAutoOpenMinutes = "DynamicSaleAutoOpenTime";
    static constexpr const char* kLastAutoOpen = "DySaleLastAutoOpenTime";
    static constexpr const char* kScreenSuffix = "_SaleScreenPortrait";

    // Stores now as the last opening of the sale screen, in the fixed "en-US" form.
    static void StoreLastAutoOpen();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine CheckRoutine(bool isFromLevelComplete);
    void StartSale();
    static inline SingleDaySaleController* s_instance = nullptr;
};

// The device's local clock (the app's wall clock).
std::chrono::system_clock::time_point SaleNow();

} // namespace tessivo
