#pragma once

#include "ads/AdPlacement.h"

#include <nlohmann/json.hpp>

namespace tessivo {

class Scene;

// The economy's part of the main scene: the shop's and the appliers'
// components for templates, and the driver's "economy" report.
void RegisterEconomyComponents();
// The managers kept for the whole run: the daily reward's, the seasonal sale's, the startup offer's, the sale
// show counter, the dynamic sale's data and its theme music.
void CreateEconomyManagers(Scene& scene);
// Asks for a rewarded video for the placement and marks it as asked first, so that an outcome reported
// during the ask is not missed; an ask that cannot play (offline) leaves the mark as it was.
void AskForOwnVideo(AdPlacement placement, bool& asked);
// "ThanksForWatchingPopup" for coins a video has paid (already credited).
void OpenThanksForWatchingPopup(int coins);
// Coins, whether a daily reward is open, and per kind the owned ids, the current one and the ids stored as selected.
nlohmann::json EconomyState();

} // namespace tessivo
