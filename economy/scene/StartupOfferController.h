#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <vector>

namespace tessivo {

// The startup offer: builds the list of levels at which it would be offered.
// Nothing reads the list or shows the offer.
class StartupOfferController final : public Component {
public:
    static StartupOfferController* Instance() { return Locator::Find<StartupOfferController>(); }
    bool isStartupOfferAvailable = false;
    bool doShowOnShopScreen = false, doShowOnEpisodeScreen = false, doShowPopup = false;
    std::vector<int> lstOfferLevels;

    // 10 to 60, then 40 levels from each of 81, 161, 241, ... up to the last unlocked level.
    static std::vector<int> OfferLevels(int lastUnlockLevel);
    void CheckforStartupOffer();
    // The opener's bookkeeping (after 0 s, 1 s more from the shop); the offer itself shows nothing.
    void SpawnUIScreenWithDelay(bool isFromEpisode, bool isFromShop);
    int GetOfferShowCount() const;
    void ShowStartupOffer() {}

protected:
    void Awake() override { ProvideOnce<StartupOfferController>(); }
    void Start() override;
};

} // namespace tessivo
