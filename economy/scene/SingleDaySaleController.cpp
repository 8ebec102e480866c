/*
 * Finds a seasonal sale window that is open now, turns it into a running sale and opens the sale's
 * screen. The check picks the window and sets the sale's kind and dates, and StartSale then starts
 * the countdown, builds the offers from the catalogue and tells listeners. The offers exist only
 * after StartSale, so GetOfferToDisplay finds nothing before it. The availability flag and
 * runnungSale are the state that the check, the opener and the stop share.
 */
#include "economy/scene/SingleDaySaleController.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "core/WallClock.h"
#include "economy/InAppDataManager.h"
#include "economy/SaleDate.h"
#include "economy/scene/SingleDaySaleTimer.h"
#include "economy/scene/SpecialsaleController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "profile/EnUsFormat.h"
#include "shell/Constants.h"
#include "shell/InputController.h"
#include "shell/StackManager.h"

#include <ctime>

namespace tessivo {

namespace {

Settings& Stored() { return Locator::Get<Settings>(); }

bool EnoughGamesPlayed() { return Stored().Get(setting::TotalGamesPlayed) >= Constants::DynamicSale_MinLevel(); }

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // Both positions are inclusive, hence the + 1: in " 4.99 " the first is 1 and the last is 4,
    // which gives 4 characters.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::chrono::system_clock::time_point SaleNow() { return Locator::Get<WallClock>().Now(); }

void SingleDaySaleController::Awake()
{
    Locator::Provide<SingleDaySaleController>(this); // a later controller takes over
    Locator::Provide<SeasonalSaleLink>(this);
}

void SingleDaySaleController::OnDestroy()
{
    Locator::Withdraw<SingleDaySaleController>(this);
    // A later controller may have taken over the link by now, and its registration must stay.
    if (Locator::Find<SeasonalSaleLink>() == this)
        Locator::Withdraw<SeasonalSaleLink>(this);
}

void SingleDaySaleController::CheckforSingleDaySale(bool isFromLevelComplete)
{
    StartRoutine("CheckforSingleDaySale", CheckRoutine(isFromLevelComplete));
}

Routine SingleDaySaleController::CheckRoutine(bool isFromLevelComplete)
{
    co_await Wait::Seconds(0.2);
    // Tested after the wait, so a sale that started during it isn't started a second time.
    if (isSingleDaySaleAvailable_)
        co_return;
    // A completed level skips the minimum of games played here, but ShowSingleDaySale still
    // applies it. A sale can therefore run before its screen may open.
    if (!isFromLevelComplete && !EnoughGamesPlayed())
        co_return;
    const TimePoint now = SaleNow();
    const WindowSaleHandler* running = nullptr;
    // The start belongs to the window and the end doesn't, and the first match in the list wins.
    // With windows 10:00 to 12:00 and 12:00 to 14:00, noon falls in the second only.
    for (const WindowSaleHandler& window : lstAllSaleDetails)
        if (window.startDateSale <= now && now < window.endDateSale) {
            running = &window;
            break;
        }
    if (running) {
        runnungSale = RunnungSale::festivalsale;
        notificationSale = running->saleName;
        OfferStartDate = running->startDateSale;
        OfferEndDateSale = running->endDateSale;
    } else if (runnungSale == RunnungSale::None) {
        // With no open window, only a kind that was set beforehand, as CurrentRunningSale can do,
        // goes on to StartSale.
        co_return;
    }
    StartSale();
}

void SingleDaySaleController::StartSale()
{
    // Each sale has its own countdown, which removes itself when the sale ends.
    SingleDaySale_TimerController* timer = SingleDaySale_TimerController::Instance();
    // A countdown that is already being destroyed can't be reused, so it counts as absent.
    if (!timer || timer->IsDestroying())
        timer = GetScene().CreateObject("SingleDaySale_TimerController")->AddComponent<SingleDaySale_TimerController>();
    // In seconds, and set before StartTimer: a window with 90 minutes left gives 5400.
    timer->OfferRemainingTime = std::chrono::duration<double>(OfferEndDateSale - SaleNow()).count();
    timer->StartTimer();
    isSingleDaySaleAvailable_ = true;
    // Emptied first, or a second sale would list its offers twice.
    listSaleInfo.clear();
    const InAppDataManager* catalogue = InAppDataManager::instance();
    const std::string package = Locator::Get<AppServices>().Identifier();
    // IDs run from 1 and the name array from 0. A skipped offer leaves a gap: without offer 3,
    // offer 4 sits at index 2, so look offers up by ID and not by position.
    for (int id = 1; id <= 7; ++id) {
        const std::string name = kSaleOfferNames[id - 1];
        const SkuData* entry = catalogue ? catalogue->GetSkuDataForKey(package + "." + name) : nullptr;
        if (!entry) {
            // An offer without its entry would reach a popup with no price and no contents.
            Log::Warning("seasonal sale: no catalogue entry for ", package, ".", name, "; the offer is left out");
            continue;
        }
        listSaleInfo.push_back({ id, entry->sku, name, entry->price, Constants::FloatParseHandle(Trimmed(entry->baseprice)).value_or(0.0f),
                                 entry->discount, entry->actualprice });
    }
    // A missing or unreadable amount counts as 0, which then feeds the choice of the single offer.
    HighestInAppAmount = Constants::FloatParseHandle(Trimmed(Stored().Get(setting::HighestInAppAmountValue))).value_or(0.0f);
    // Comes last, so that a listener finds the flag, the offers and the spend level already set.
    s_response.Invoke(true);
}

// The pointer leads into listSaleInfo and is good only until the next StartSale rebuilds that
// list.
const SingleDaySaleInfo* SingleDaySaleController::GetOfferToDisplay(int IDToReturn) const
{
    const int id = IDToReturn == 0 ? SingleOfferId(HighestInAppAmount) : IDToReturn;
    Log::Info("seasonal sale: spend level ", HighestInAppAmount, ", offer ", IDToReturn, " -> ", id);
    for (const SingleDaySaleInfo& offer : listSaleInfo)
        if (offer.ID == id)
            return &offer;
    return nullptr;
}

void SingleDaySaleController::StoreLastAutoOpen()
{
    const std::time_t t = std::chrono::system_clock::to_time_t(SaleNow());
    std::tm local {};
    localtime_r(&t, &local);
    Stored().Set(setting::DySaleLastAutoOpenTime, EnUsFormat::GeneralDateTime(local));
}

void SingleDaySaleController::ShowSingleDaySale(bool autoSpawn, const std::string& /*fromScreen*/)
{
    if (!isSingleDaySaleAvailable_ || !EnoughGamesPlayed())
        return;
    if (InputController* gate = InputController::Instance())
        gate->DisableInputForDelay(1);
    if (runnungSale == RunnungSale::None)
        return;
    if (autoSpawn) {
        const int minutes = Stored().Get(setting::DynamicSaleAutoOpenTime);
        // Never opened, or a value that does not read: the earliest date, so the screen opens.
        const std::optional<TimePoint> last = ParseEnUsDateTime(Stored().Get(setting::DySaleLastAutoOpenTime));
        // The gap must be longer than the setting: at 60 minutes, an opening exactly 60 minutes
        // ago still blocks and one 61 minutes ago doesn't. A manual opening skips both this test
        // and the storing below.
        if (last && std::chrono::duration<double>(SaleNow() - *last).count() / 60 <= minutes)
            return;
        StoreLastAutoOpen();
    }
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen(std::string(NameOf(runnungSale)) + kScreenSuffix, false, true);
}

// The state is reset before the event, so listeners already see no sale. The offer list is left as
// it is until the next start.
void SingleDaySaleController::StopSingleDaySale()
{
    isSingleDaySaleAvailable_ = false;
    runnungSale = RunnungSale::None;
    s_response.Invoke(false);
}

void SingleDaySaleController::SetSaleData()
{
    const SpecialsaleController* sale = SpecialsaleController::Instance();
    if (!sale || sale->DynamicSaleDataList.empty())
        return;
    const DynamicSaleDetails& row = sale->DynamicSaleDataList.front();
    const auto append = [](const std::string& text, std::vector<int>& into) {
        // A date that reads adds six numbers, from year down to second; one that doesn't adds
        // none.
        if (std::optional<SaleDate> date = ParseSaleDate(text))
            into.insert(into.end(), { date->year, date->month, date->day, date->hour, date->minute, date->second });
    };
    append(row.StartDate(), sDate);
    append(row.EndDate(), eDate);
    SaleName = row.SaleName();
}

// Works from the name that SetSaleData stores, so that has to run first.
void SingleDaySaleController::CurrentRunningSale() { runnungSale = RunnungSaleNamed(SaleName); }

void SingleDaySaleController::SpawnUIScreenWithDelay()
{
    doShowPopup = false;
    if (runnungSale != RunnungSale::None)
        if (StackManager* stack = StackManager::Instance())
            stack->SpawnUIScreen(std::string(NameOf(runnungSale)) + "_SaleScreen", false, true);
}

} // namespace tessivo
