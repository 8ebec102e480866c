#pragma once

#include <nlohmann/json.hpp>

namespace tessivo {

// The economy's part of the main scene: the shop's and the appliers'
// components for templates, and the driver's "economy" report.
void RegisterEconomyComponents();
// Coins, and per kind the owned ids, the current one and the ids stored as selected.
nlohmann::json EconomyState();

} // namespace tessivo
