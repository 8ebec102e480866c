/*
 * Ties the economy's screens and managers into the main scene and gives them a few shared helpers.
 * Registration makes the component types known by name, and the managers are then created as scene
 * objects. The video helper keeps the caller's own mark, which is how a popup later recognises its
 * video. The state report reads the profile, the settings and the managers on request and changes
 * nothing.
 */
#include "economy/scene/EconomyScene.h"

#include "ads/AdController.h"
#include "core/Locator.h"
#include "core/Settings.h"
#include "economy/scene/BlockCustomizer.h"
#include "economy/scene/CoinShopPopup.h"
#include "economy/scene/CustomizeShopPopup.h"
#include "economy/scene/DailyRewardManager.h"
#include "economy/scene/DailyRewardPopup.h"
#include "economy/scene/PowerShopPopup.h"
#include "economy/scene/PurchaseSuccessfulPopup.h"
#include "economy/scene/SaleContainer.h"
#include "economy/scene/SaleScreens.h"
#include "economy/scene/SaleSkins.h"
#include "economy/scene/SaleTextSet.h"
#include "economy/scene/SaleTextureSet.h"
#include "economy/scene/SaleThemeTextureSet.h"
#include "economy/scene/S_AvatarItem.h"
#include "economy/scene/S_BlockItem.h"
#include "economy/scene/S_ThemeItem.h"
#include "economy/scene/ShopScreenSetSaleTexture.h"
#include "economy/scene/ShopTab.h"
#include "economy/scene/SingleDaySaleController.h"
#include "economy/scene/SingleDaySaleScreen.h"
#include "economy/scene/SingleDaySaleTimer.h"
#include "economy/scene/SpecialSaleOfferScreen.h"
#include "economy/scene/SpecialSaleTextureSet.h"
#include "economy/scene/SpecialsaleController.h"
#include "economy/scene/StartupOfferController.h"
#include "economy/scene/ThemeCustomizer.h"
#include "engine/ComponentRegistry.h"
#include "engine/Scene.h"
#include "platform/driver/DumpRegistry.h"
#include "profile/EnUsFormat.h"
#include "profile/UserProfile.h"
#include "shell/RewardedVideoAsk.h"
#include "shell/StackManager.h"
#include "economy/links/DailyRewardLink.h"

namespace tessivo {

// The strings are the names by which components are looked up, so a class can be renamed freely as
// long as its string stays the same.
void RegisterEconomyComponents()
{
    ComponentRegistry::Register<ThemeCustomizer>("ThemeCustomizer");
    ComponentRegistry::Register<BlockCustomizer>("BlockCustomizer");
    ComponentRegistry::Register<CustomizeShopPopup>("CustomizeShopPopup");
    ComponentRegistry::Register<ShopTab>("ShopTab");
    ComponentRegistry::Register<S_ThemeItem>("S_ThemeItem");
    ComponentRegistry::Register<S_BlockItem>("S_BlockItem");
    ComponentRegistry::Register<S_AvatarItem>("S_AvatarItem");
    ComponentRegistry::Register<PurchaseSuccessfulPopup>("PurchaseSuccessfulPopup");
    ComponentRegistry::Register<CoinShopPopup>("CoinShopPopup");
    ComponentRegistry::Register<PowerShopPopup>("PowerShopPopup");
    ComponentRegistry::Register<DailyRewardPopup>("DailyRewardPopup");
    ComponentRegistry::Register<SingleDaySaleTimer>("SingleDaySaleTimer");
    ComponentRegistry::Register<SingleDaySaleScreen>("SingleDaySaleScreen");
    ComponentRegistry::Register<SpecialSaleOfferScreen>("SpecialSaleOfferScreen");
    ComponentRegistry::Register<SaleTextSet>("SaleTextSet");
    ComponentRegistry::Register<SaleTextureSet>("SaleTextureSet");
    ComponentRegistry::Register<SaleThemeTextureSet>("SaleThemeTextureSet");
    ComponentRegistry::Register<ShopScreenSetSaleTexture>("ShopScreenSetSaleTexture");
    ComponentRegistry::Register<SpecialSaleTextureSet>("SpecialSaleTextureSet");
    ComponentRegistry::Register<SaleContainer>("SaleContainer");
    // A function is registered, not a value, so each report is built from the state at the time it
    // is asked for.
    DumpRegistry::Add("economy", [] { return EconomyState(); });
}

// Each manager gets an object of its own. The object's name and the component's type may differ:
// "SpecialsaleController" carries a SpecialsaleHost.
void CreateEconomyManagers(Scene& scene)
{
    scene.CreateObject("DailyRewardManager")->AddComponent<DailyRewardManager>();
    scene.CreateObject("SingleDaySaleController")->AddComponent<SingleDaySaleController>();
    scene.CreateObject("StartupOfferController")->AddComponent<StartupOfferController>();
    scene.CreateObject("ShopScreenDataController")->AddComponent<ShopScreenDataController>();
    scene.CreateObject("SpecialsaleController")->AddComponent<SpecialsaleHost>();
    scene.CreateObject("AudioLoader")->AddComponent<AudioLoader>();
}

// The old mark is restored rather than simply cleared. If one video is already pending and a
// second ask is refused, the mark goes from true to true and the first outcome still counts; with
// nothing pending it returns to false.
void AskForOwnVideo(AdPlacement placement, bool& asked)
{
    const bool before = asked;
    asked = true;
    if (!AskForRewardedVideo(placement))
        asked = before;
}

// Goes through the ad controller when there is one, since the fallback opens the screen by name
// alone and the coin count is not passed on.
void OpenThanksForWatchingPopup(int coins)
{
    // The popup counts up what was credited; the ad controller opens it with the count.
    if (AdController* ads = Locator::Find<AdController>())
        ads->OpenThanksForWatching(coins, 0, 0, "");
    else if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen("ThanksForWatchingPopup", false, true);
}

nlohmann::json EconomyState()
{
    const UserProfile* profile = UserProfile::Instance();
    // Everything below needs the profile's data, so before it is loaded the whole report is null
    // rather than a set of zeros.
    if (!profile || !profile->_UserProfileData)
        return nullptr;
    const auto& settings = Locator::Get<Settings>();
    // Looked up through the link, and allowed to be absent: with no manager registered the reward
    // is reported as not available.
    const auto* daily = Locator::Find<DailyRewardLink>();
    nlohmann::json state { { "coins", profile->GetTotalCoin() }, { "dailyRewardAvailable", daily && daily->isDailyRewardAvailable() } };
    // The sale entries are added only if their controller exists, so a reader has to expect
    // "seasonalSale" and "dynamicSale" to be missing.
    if (const SingleDaySaleController* sale = SingleDaySaleController::Instance()) {
        nlohmann::json offers = nlohmann::json::array();
        for (const SingleDaySaleInfo& offer : sale->listSaleInfo)
            offers.push_back(offer.ID);
        state["seasonalSale"] = { { "running", sale->isSingleDaySaleAvailable() }, { "kind", NameOf(sale->runnungSale) },
                                  { "windows", sale->lstAllSaleDetails.size() }, { "offers", offers } };
    }
    if (const SpecialsaleController* dynamic = SpecialsaleController::Instance())
        state["dynamicSale"] = { { "rows", dynamic->DynamicSaleDataList.size() }, { "zip", dynamic->ZipName }, { "csvLoaded", dynamic->isCsvLoaded },
                                 { "zipLoaded", dynamic->isZipLoaded } };
    const std::pair<const char*, CustomiseKind> kinds[] = {
        { "themes", CustomiseKind::Theme }, { "blocks", CustomiseKind::Block }, { "avatars", CustomiseKind::Avatar },
    };
    // The same three lists are built for each kind, and the word becomes the key in the report, as
    // in "themes".
    for (const auto& [word, kind] : kinds) {
        nlohmann::json owned = nlohmann::json::array(), selected = nlohmann::json::array();
        // Ids run from 0 to the catalogue size minus 1, so an empty catalogue gives empty lists.
        for (int id = 0; id < profile->CatalogueSize(kind); ++id) {
            if (profile->IsOwned(kind, id))
                owned.push_back(id);
            // The selection is stored per id as text, and "1" marks a selected one. Nothing here
            // limits it to a single id, so the list can hold none or several and can be compared
            // with "current", which comes from the profile.
            if (settings.Get(InfoOf(kind).statusKey(id)) == "1")
                selected.push_back(id);
        }
        state[word] = { { "owned", owned }, { "current", profile->CurrentItem(kind) }, { "selected", selected } };
    }
    return state;
}

} // namespace tessivo
