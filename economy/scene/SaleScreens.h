#pragma once

#include "core/Locator.h"
#include "engine/Component.h"

#include <string>

namespace tessivo {

class GameObject;
class Text;

// Counts in the cloud how often the sale offers were shown: one ADD of 1 to
// "BestDealShow" (or "MoreDealShow") in the row of the player's platform and
// spend tier. Sends nothing without a gateway or a cloud identity, or on a test device.
class ShopScreenDataController final : public Component {
public:
    static constexpr const char* Table = "Tessivo_DySale_Details";
    static ShopScreenDataController* Instance() { return Locator::Find<ShopScreenDataController>(); }

    void PassData(bool isFromSaleScreen, bool isNonPaying, double HighestInAppAmount, bool isMoreOfferPressed);
    // The row key the show counts under: platform, "Sale_" or "Shop_", tier text.
    static std::string UserType(bool isFromSaleScreen, bool isNonPaying, double HighestInAppAmount);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
};

// Texts and parts of a sale popup found by their path under an object.
namespace salescreen {

Text* TextAt(GameObject& under, const std::string& path);
void SetTextAt(GameObject& under, const std::string& path, const std::string& text);
void ShowAt(GameObject& under, const std::string& path, bool shown);

} // namespace salescreen

} // namespace tessivo
