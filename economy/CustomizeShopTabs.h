#pragma once

#include "economy/Origin.h"

namespace tessivo {

// What an opener of "CustomizeShopPopup" calls on it right after the screen
// stack spawned it: the tab it opens on follows from where it was opened.
//   if (GameObject* shop = stack->SpawnUIScreen("CustomizeShopPopup"))
//       if (auto* tabs = shop->GetComponent<CustomizeShopTabs>())
//           tabs->setTab(Origin::none);
class CustomizeShopTabs {
public:
    static constexpr const char* ScreenName = "CustomizeShopPopup";

    virtual ~CustomizeShopTabs() = default;
    virtual void setTab(Origin origin) = 0;
};

} // namespace tessivo
