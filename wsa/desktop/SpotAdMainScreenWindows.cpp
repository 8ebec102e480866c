/*
 * Puts the next three catalogue games into the icon slots, once per start. IconChange reads a
 * position from the settings, walks the slots and the catalogue together, and writes the position
 * back. If no catalogue is available, icons and position stay as they were.
 */
#include "wsa/desktop/SpotAdMainScreenWindows.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "wsa/links/CrossPromotionLink.h"
#include "wsa/SpotAdController.h"

#include <algorithm>
#include <cctype>

namespace tessivo {

std::string SpotAdMainScreenWindows::ResourceSprite(const std::string& iconName)
{
    // Without a dot, find gives npos and substr keeps the whole name. "chess.v2.png" becomes
    // "chess", while "../x" leaves an empty stem and is refused.
    const std::string stem = iconName.substr(0, iconName.find('.'));
    const bool plain = !stem.empty() && std::all_of(stem.begin(), stem.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
    return plain ? "Icons/" + stem : std::string();
}

void SpotAdMainScreenWindows::IconChange()
{
    const auto* spot = dynamic_cast<const SpotAdController*>(Locator::Find<CrossPromotionLink>());
    if (!spot || !spot->IsSpotAdAvailable() || spot->SpotAdDataList_Local.empty())
        return;
    const auto& games = spot->SpotAdDataList_Local;
    Settings& stored = Locator::Get<Settings>();
    // A negative stored value would become a huge index in the cast, so it is raised to 0 first.
    std::size_t at = static_cast<std::size_t>(std::max(0, stored.GetInt(kCountKey, 0)));
    for (Link<Image>* icon : { &Icon1, &Icon2, &Icon3 }) {
        // Checked before each use, so a catalogue that shrank since the last start is covered too.
        // With 4 games and a stored 3, the slots take games 3, 0 and 1, and 2 is stored.
        if (at >= games.size())
            at = 0;
        const std::string name = games[at].IconName.value_or("");
        const std::string sprite = ResourceSprite(name);
        Image* image = icon->Get(Owner());
        if (sprite.empty()) {
            // A downloaded name must not reach for art outside the icons.
            Log::Warning("SpotAdMainScreenWindows: icon name '", name, "' is not a plain name; its game is left out");
        } else if (image) {
            Log::Info("icon Name===", name);
            image->SetSprite(sprite);
            image->Owner().SetActive(true);
        }
        // Advances past a refused name as well, so one bad entry cannot hold up the strip.
        ++at;
    }
    stored.SetInt(kCountKey, static_cast<int>(at));
}

const PropertyTable& SpotAdMainScreenWindows::Properties()
{
    using P = PropertyOf<SpotAdMainScreenWindows>;
    static const PropertyTable table {
        P::Path("Icon1", &SpotAdMainScreenWindows::Icon1),
        P::Path("Icon2", &SpotAdMainScreenWindows::Icon2),
        P::Path("Icon3", &SpotAdMainScreenWindows::Icon3),
    };
    return table;
}

} // namespace tessivo
