/*
 * Holds what the more-games components share: reading app records from templates, finding one by
 * name, and building and opening store links. A link combines the package id of the app to open
 * with a campaign code chosen by the app that is running. The components that use these helpers
 * are registered here too.
 */
#include "wsa/scene/NewMoreGames.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "engine/ComponentRegistry.h"
#include "wsa/scene/HandleHouseAds.h"
#include "wsa/scene/MoreGamesSettings.h"
#include "wsa/scene/NewMoreGamesScreen.h"
#include "wsa/scene/NewMoreGames_Layout.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tessivo {
namespace {

// Our apps with their campaign codes. This app is not among them, so its
// links carry the caller's default code.
const std::array<std::pair<const char*, const char*>, 9> kCampaigns { {
    { "com.tessivo.hexlink", "hexlink" },
    { "com.tessivo.glowpipes", "glowpipes" },
    { "com.tessivo.marblemaze", "marblemaze" },
    { "com.tessivo.starsort", "starsort" },
    { "com.tessivo.wordweave", "wordweave" },
    { "com.tessivo.kidspaint", "kidspaint" },
    { "com.tessivo.tinyfarm", "tinyfarm" },
    { "com.tessivo.bubbletrail", "bubbletrail" },
    { "com.tessivo.tilegarden", "tilegarden" },
} };

} // namespace

// The switches pass true as their fallback, matching the defaults of the struct, so a record that
// says nothing about a store counts as enabled there.
MoreAppsDetails MoreAppsDetails::Parse(const TemplateNode& n)
{
    MoreAppsDetails a;
    a.appName = n.String("appName");
    a.icon = n.String("icon");
    a.Banner = n.String("Banner");
    a.googleUrl = n.String("googleUrl");
    a.enabled_google = n.Bool("enabled_google", true);
    a.iosUrl = n.String("iosUrl");
    a.windowsUrl = n.String("windowsUrl");
    a.amazonUrl = n.String("amazonUrl");
    a.samsungUrl = n.String("samsungUrl");
    a.enabled_ios = n.Bool("enabled_ios", true);
    a.enabled_windows = n.Bool("enabled_windows", true);
    a.enabled_amazon = n.Bool("enabled_amazon", true);
    a.enabled_samsung = n.Bool("enabled_samsung", true);
    return a;
}

void OpenMoreAppsStore(const std::string& packageId, const char* campaign)
{
    Locator::Get<AppServices>().OpenURL(MoreAppsStoreLink(packageId, campaign));
}

const MoreAppsDetails* MoreAppsList::Named(const std::string& appName) const
{
    // The first of several equal names wins. The pointer leads into the vector and is good only
    // until the list is filled again, so callers that keep a record copy it.
    auto it = std::find_if(apps.begin(), apps.end(), [&](const MoreAppsDetails& a) { return a.appName == appName; });
    return it == apps.end() ? nullptr : &*it;
}

std::string MoreAppsStoreLink(const std::string& packageId, const std::string& defaultCampaign)
{
    std::string campaign = defaultCampaign;
    const std::string self = Locator::Get<AppServices>().Identifier();
    // The running app is compared here, not the app being opened. For example, a link to any
    // package made inside com.tessivo.starsort carries "starsort", while an app outside the table
    // keeps defaultCampaign.
    for (const auto& [package, code] : kCampaigns)
        if (self == package)
            campaign = code;
    // The %3D and %26 are an encoded = and &, which keep source and campaign together inside the
    // single referrer value. The id and code are inserted without encoding, so they must already
    // be fit for a URL.
    return "market://details?id=" + packageId + "&referrer=utm_source%3DSA%26utm_campaign%3D" + campaign;
}

void RegisterNewMoreGamesComponents()
{
    ComponentRegistry::Register<NewMoreGamesScreen>("NewMoreGamesScreen");
    ComponentRegistry::Register<NewMoreGames_Layout>("NewMoreGames_Layout");
    ComponentRegistry::Register<MoreGamesSettings>("MoreGamesSettings");
    ComponentRegistry::Register<HandleHouseAds>("HandleHouseAds");
}

} // namespace tessivo
