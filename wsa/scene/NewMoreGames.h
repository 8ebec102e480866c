#pragma once

#include "engine/Property.h"
#include "engine/TemplateNode.h"

#include <string>
#include <vector>

namespace tessivo {

// One of our other apps as a template describes it. Only the name, the banner
// and the store id (with its switch) are used here; the other stores' ids
// travel along.
struct MoreAppsDetails {
    static MoreAppsDetails Parse(const TemplateNode& node);

    std::string appName; // also the object name of its icon in a grid
    std::string icon, Banner;
    std::string googleUrl; // the store's package id
    bool enabled_google = true;
    std::string iosUrl, windowsUrl, amazonUrl, samsungUrl;
    bool enabled_ios = true, enabled_windows = true, enabled_amazon = true, enabled_samsung = true;
};

// A list of app records as <App .../> children of a component, kept as
// written so that a clone gets them back exactly.
struct MoreAppsList {
    std::vector<MoreAppsDetails> apps;
    std::vector<TemplateNode> nodes;

    const MoreAppsDetails* Named(const std::string& appName) const;
    template <typename C>
    static Property Items(MoreAppsList C::* list)
    {
        return PropertyOf<C>::Items("App",
            { "appName", "icon", "Banner", "googleUrl", "enabled_google", "iosUrl", "windowsUrl", "amazonUrl", "samsungUrl", "enabled_ios",
              "enabled_windows", "enabled_amazon", "enabled_samsung" },
            [list](const C& c) { return (c.*list).nodes; },
            [list](C& c, const std::vector<TemplateNode>& items) {
                MoreAppsList& l = c.*list;
                l.nodes = items;
                l.apps.clear();
                for (const TemplateNode& item : items)
                    l.apps.push_back(MoreAppsDetails::Parse(item));
            });
    }
};

// The store page of one of our apps, with the campaign code of this app when
// the table of our apps knows it, else the caller's default code.
std::string MoreAppsStoreLink(const std::string& packageId, const std::string& defaultCampaign);
namespace MoreAppsCampaign {
inline constexpr const char* kMoreGamesScreen = "tsv_moregames";
inline constexpr const char* kHouseAd = "tsv_housead";
} // namespace MoreAppsCampaign
// Opens that store page.
void OpenMoreAppsStore(const std::string& packageId, const char* campaign);

// The two tabs of a more-games screen, by their object names.
namespace MoreAppsTab {
inline constexpr const char* kKids = "Kids_Games";
inline constexpr const char* kOther = "Other_Games";
} // namespace MoreAppsTab

void RegisterNewMoreGamesComponents();

} // namespace tessivo
