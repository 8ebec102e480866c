/*
 * Shows one game's landscape banner and moves to the next on a repeating timer. The stored index
 * names the game to try next and moves on only after a picture was shown. The image object's name
 * carries the GameId to the tap handler.
 */
#include "wsa/scene/SpotAdLandscapeIcon.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/render/DownloadedPicture.h"
#include "services/RemoteConfig.h"
#include "wsa/SpotAdController.h"
#include "wsa/scene/HouseAds.h"

#include <algorithm>

namespace tessivo {

void SpotAdLandscapeIcon::Start()
{
    const RemoteConfig* remote = Locator::Find<RemoteConfig>();
    const int speed = remote ? remote->remoteConfigData().spotad_housead_landscapebanner_change_speed
                             : RemoteConfigData {}.spotad_housead_landscapebanner_change_speed;
    // At least one second, so that a configured 0 or negative number can't leave the timer without
    // a pause.
    const double every = std::max(1, speed);
    InvokeRepeating("ShowNext", 0, every, [this] { ShowNext(); });
    if (Image* image = TextureObj.Get(Owner()))
        if (auto* button = image->Owner().GetComponent<Button>())
            m_taps.Add(button->OnClick, [this, tapped = &image->Owner()] { OnGameIconClick(*tapped); });
}

void SpotAdLandscapeIcon::OnDisable() { m_taps.Clear(); }

void SpotAdLandscapeIcon::ShowNext()
{
    SpotAdController* spot = SpotAdController::instance();
    Image* image = TextureObj.Get(Owner());
    if (!spot || !image || spot->ParentGameList.empty())
        return;
    Settings& stored = Locator::Get<Settings>();
    int at = stored.Get(setting::LandscapeHouseAdsDispalyNo);
    // The index is stored one past the game shown: with five games it reaches 5 after the last,
    // and the round starts again at 0. A list that became shorter is caught the same way.
    if (at < 0 || at >= static_cast<int>(spot->ParentGameList.size())) {
        at = 0;
        stored.Set(setting::LandscapeHouseAdsDispalyNo, 0);
    }
    const SpotAdDetails& game = spot->ParentGameList[static_cast<std::size_t>(at)];
    const std::string icon = game.IconName.value_or("");
    if (!ShowDownloadedPicture(*image, "spotad/landscape/" + icon, spot->LoadSpotAdLandScapeIcon(icon)))
        return; // the same game again at the next turn
    // Renamed only after the picture is in place, so a failed load leaves the old picture with its
    // old id.
    image->Owner().SetName(game.GameId.value_or(""));
    stored.Set(setting::LandscapeHouseAdsDispalyNo, at + 1);
}

void SpotAdLandscapeIcon::OnGameIconClick(GameObject& image) { AskAboutGame(*this, "RedirectHouseAdPopup", image.Name()); }

const PropertyTable& SpotAdLandscapeIcon::Properties()
{
    using P = PropertyOf<SpotAdLandscapeIcon>;
    static const PropertyTable table { P::Path("TextureObj", &SpotAdLandscapeIcon::TextureObj) };
    return table;
}

} // namespace tessivo
