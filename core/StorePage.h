#pragma once

#include <string>

namespace tessivo {

// The app's page in the store, as a web address: the store's app-details
// address (the setting store_details_url) followed by the app's identifier.
// The desktop opens only web links, so every store link goes there.
namespace StorePage {

inline constexpr const char* kConfigKey = "store_details_url"; // env TESSIVO_STORE_DETAILS_URL
inline constexpr const char* kDefault = "https://tessivo.example/store/details?id=";

std::string WebPage();

} // namespace StorePage
} // namespace tessivo
