/*
 * Works out whether the startup offer is available at the last unlocked level and counts how often
 * it was shown. Start fills the level list half a second later, CheckforStartupOffer tests the
 * level against it and raises the flags, and SpawnUIScreenWithDelay lowers the episode or shop
 * flag and adds one to the stored count.
 */
#include "economy/scene/StartupOfferController.h"

#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "profile/UserProfile.h"
#include "profile/links/SessionLink.h"

#include <algorithm>

namespace tessivo {

namespace {

int LastUnlockLevel()
{
    const UserProfile* profile = UserProfile::Instance();
    return profile ? profile->LastUnlockLevel : 0;
}

} // namespace

std::vector<int> StartupOfferController::OfferLevels(int lastUnlockLevel)
{
    std::vector<int> levels;
    for (int level = 10; level <= 60; ++level)
        levels.push_back(level);
    // Blocks of 40 levels, 80 apart, each added whole once its first level is reached: at level
    // 100 the list gains 81 to 120, and at 161 also 161 to 200.
    for (int start = 81; start <= lastUnlockLevel; start += 80)
        for (int level = start; level < start + 40; ++level)
            levels.push_back(level);
    return levels;
}

void StartupOfferController::Start()
{
    Invoke("OfferLevels", 0.5, [this] { lstOfferLevels = OfferLevels(LastUnlockLevel()); });
}

void StartupOfferController::CheckforStartupOffer()
{
    const UserProfile* profile = UserProfile::Instance();
    if (!profile || profile->GetTotalInApps() != 0) {
        isStartupOfferAvailable = false;
        return;
    }
    const int level = profile->LastUnlockLevel;
    const auto* sessions = Locator::Find<SessionLink>();
    const bool listed = std::find(lstOfferLevels.begin(), lstOfferLevels.end(), level) != lstOfferLevels.end();
    // Levels 11 to 60 also qualify from a session count of 4. The filled list holds them already,
    // so this decides only while lstOfferLevels is still empty.
    isStartupOfferAvailable = listed || (sessions && sessions->currentSessionCount() >= 4 && level > 10 && level <= 60);
    if (!isStartupOfferAvailable)
        return;
    Locator::Get<Settings>().Set(setting::IsStartupOfferAvailable, 1);
    doShowOnShopScreen = doShowOnEpisodeScreen = doShowPopup = true;
}

void StartupOfferController::SpawnUIScreenWithDelay(bool isFromEpisode, bool isFromShop)
{
    Invoke("SpawnUIScreenWithDelay", isFromShop ? 1 : 0, [this, isFromEpisode, isFromShop] {
        if (isFromEpisode)
            doShowOnEpisodeScreen = false;
        if (isFromShop)
            doShowOnShopScreen = false;
        Settings& stored = Locator::Get<Settings>();
        stored.Set(setting::StartupOfferShowCount, stored.Get(setting::StartupOfferShowCount) + 1);
    });
}

int StartupOfferController::GetOfferShowCount() const { return Locator::Get<Settings>().Get(setting::StartupOfferShowCount); }

} // namespace tessivo
