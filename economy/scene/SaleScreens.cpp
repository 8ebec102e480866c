/*
 * Small helpers for sale popups that find objects by path and do nothing when the path or the text
 * component is missing, followed by the counter of sale shows. The counter registers itself with
 * the locator in Awake and withdraws in OnDestroy; PassData builds a row key with UserType and
 * sends one increment through the cloud manager.
 */
#include "economy/scene/SaleScreens.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "economy/SaleOffers.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "online/AWSManager.h"
#include "profile/UserProfile.h"
#include "services/IpAddressManager.h"

namespace tessivo {

namespace salescreen {

Text* TextAt(GameObject& under, const std::string& path)
{
    GameObject* o = under.Find(path);
    return o ? o->GetComponent<Text>() : nullptr;
}

void SetTextAt(GameObject& under, const std::string& path, const std::string& text)
{
    if (Text* t = TextAt(under, path))
        t->SetText(text);
}

void ShowAt(GameObject& under, const std::string& path, bool shown)
{
    if (GameObject* o = under.Find(path))
        o->SetActive(shown);
}

} // namespace salescreen

// ---- the show counter ------------------------------------------------------

void ShopScreenDataController::Awake()
{
    Locator::ProvideFirst<ShopScreenDataController>(this);
}

void ShopScreenDataController::OnDestroy()
{
    Locator::Withdraw<ShopScreenDataController>(this);
}

// Joins platform, source and tier: a profile with platform "Google" on the sale screen gives
// "Google_Sale_" followed by the text from ShowCounterTier. Without a profile the platform is
// taken as "Google".
std::string ShopScreenDataController::UserType(bool isFromSaleScreen, bool isNonPaying, double amount)
{
    const UserProfile* profile = UserProfile::Instance();
    return (profile ? profile->PlatForm : std::string("Google")) + "_" + (isFromSaleScreen ? "Sale_" : "Shop_") + ShowCounterTier(isNonPaying, amount);
}

void ShopScreenDataController::PassData(bool isFromSaleScreen, bool isNonPaying, double amount, bool isMoreOfferPressed)
{
    AWSManager* cloud = AWSManager::Instance();
    const IpAddressManager* clock = IpAddressManager::Instance();
    // The test-device check applies only when the clock object exists; without one the show is
    // still sent.
    if (!cloud || (clock && clock->isTestDevice) || cloud->UniqueId().empty())
        return;
    const std::string key = UserType(isFromSaleScreen, isNonPaying, amount);
    // ADD raises the stored number by 1, so earlier shows are kept. The callback holds its own
    // copy of the key and uses nothing of this object, so it may finish after the object is gone.
    cloud->UpdateDataInAWS(Table,
                           AWSManager::FixedKeys({ { "UserType", key, DataType::String }, { "Data_Id", "1", DataType::Number } }),
                           { { isMoreOfferPressed ? "MoreDealShow" : "BestDealShow", "1", DataType::Number } }, UpdateExpressionType::ADD,
                           [key](bool done) { Log::Info("sale show counter ", key, done ? ": counted" : ": not counted"); });
}

} // namespace tessivo
