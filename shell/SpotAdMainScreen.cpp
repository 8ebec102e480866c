/*
 * Shows the icon of one randomly picked game and remembers which one is on display. Enabling seeds
 * the generator once, hooks the controller's icon callback and picks; the callback then picks
 * again through IconChange until disabling clears it. Both the pick and the picture come from the
 * controller, whose availability decides between downloaded and bundled icons.
 */
#include "shell/SpotAdMainScreen.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "profile/links/SessionLink.h"
#include "wsa/SpotAdController.h"
#include "platform/render/DownloadedPicture.h"

namespace tessivo {

void SpotAdMainScreen::OnEnable()
{
    if (!m_seeded) {
        // Another pick each session, the same in every replay of one.
        auto* sessions = Locator::Find<SessionLink>();
        // Session count 3 gives the seed 0x5107b0; with no SessionLink the count is taken as 0.
        m_random.Seed(0x5107ad + static_cast<std::uint64_t>(sessions ? sessions->currentSessionCount() : 0));
        m_seeded = true;
    }
    if (SpotAdController* spot = SpotAdController::instance())
        spot->onIconChange = [this] { IconChange(); };
    IconChange();
}

void SpotAdMainScreen::OnDisable()
{
    // The callback captures this, so it must not stay behind in the controller.
    if (SpotAdController* spot = SpotAdController::instance())
        spot->onIconChange = nullptr;
}

void SpotAdMainScreen::IconChange()
{
    SpotAdController* spot = SpotAdController::instance();
    Image* image = IconObj.Get(Owner());
    if (!spot || !image)
        return;
    const auto& games = spot->IsSpotAdAvailable() ? spot->ParentGameList : spot->SpotAdDataList_Local;
    if (games.empty())
        return;
    const SpotAdDetails& game = games[m_random.Below(static_cast<std::uint32_t>(games.size()))];
    // Stored for each pick, whereas m_shownGame changes only once a picture was really set.
    Locator::Get<Settings>().Set(setting::MoreGamesLastSelectedGameParent, game.GameId.value_or(""));
    const std::string icon = game.IconName.value_or("");
    bool shown = false;
    if (spot->IsSpotAdAvailable()) {
        shown = ShowDownloadedPicture(*image, "spotad/icon/" + icon, spot->LoadSpotAdRoundIcon(icon));
    } else if (const std::string resource = SpotAdController::ResourceIconName(icon); Sprites::Find(resource)) {
        image->SetSprite(resource);
        shown = true;
    }
    if (shown)
        m_shownGame = game.GameId.value_or("");
}

const PropertyTable& SpotAdMainScreen::Properties()
{
    using P = PropertyOf<SpotAdMainScreen>;
    static const PropertyTable table {
        P::Path("IconObj", &SpotAdMainScreen::IconObj),
    };
    return table;
}

} // namespace tessivo
