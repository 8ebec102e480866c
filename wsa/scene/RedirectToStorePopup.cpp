/*
 * Asks whether to visit the store for another game, and opens that game's page on yes. The game is
 * known either by GameId, looked up in the SpotAdController's list, or by the banner and link
 * given to ShowApp; SetBanner and OpenClickedBannerURL both take the second way only when GameId
 * is empty. The registration of the related ad components also starts here.
 */
#include "wsa/scene/RedirectToStorePopup.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "platform/render/DownloadedPicture.h"
#include "profile/UserProfile.h"
#include "shell/ButtonPair.h"
#include "shell/StackManager.h"
#include "wsa/SpotAdController.h"
#include "wsa/scene/HouseAds.h"
#include "wsa/scene/MoreGamesMainMenu.h"
#include "wsa/scene/NewMoreGames.h"
#include "wsa/scene/StaticBannerAdsController.h"

#include <algorithm>

namespace tessivo {

// Both buttons take the input gate: a second quick tap would otherwise act on the screen beneath.
RedirectToStorePopup::RedirectToStorePopup()
{
    Action("OnYesButton", [this] { OpenClickedBannerURL(); });
    Action("OnLaterButton", [this] {
        // Only this popup closes: a screen opened over it in the meantime stays.
        if (ButtonPair::IsOnTop(Owner().Name()))
            ButtonPair::CloseTop();
    });
    ReportState([this] { return nlohmann::json { { "gameId", GameId }, { "banner", m_shownBanner } }; });
}

void RedirectToStorePopup::OnEnable()
{
    ScreenBase::OnEnable();
    Text* text = txtredirect.Get(Owner());
    if (LocaleManager* locale = LocaleManager::Instance(); text && locale)
        text->SetText(locale->LabelText("txtVisitStoreDesc"));
    Invoke("SetBanner", 0.02, [this] { SetBanner(); });
}

// Just stores the two values. SetBanner reads them, so the call has to come before the 0.02 second
// delay set in OnEnable is over.
void RedirectToStorePopup::ShowApp(std::string banner, std::string storeLink)
{
    m_appBanner = std::move(banner);
    m_appLink = std::move(storeLink);
}

void RedirectToStorePopup::SetBanner()
{
    if (GameId.empty() && !m_appBanner.empty()) {
        if (Image* image = bannerImage.Get(Owner())) {
            image->SetSprite(m_appBanner);
            m_shownBanner = m_appBanner;
        }
        return;
    }
    SpotAdController* spot = SpotAdController::instance();
    if (!spot)
        return;
    // Upper case on both sides makes the match ignore case.
    const std::string wanted = SpotAdCsv::Upper(GameId);
    const auto& games = spot->ParentGameList;
    auto it = std::find_if(games.begin(), games.end(), [&](const SpotAdDetails& d) { return SpotAdCsv::Upper(d.GameId.value_or("")) == wanted; });
    const long at = it == games.end() ? -1 : static_cast<long>(it - games.begin());
    Log::Info("redirect popup: game \"", GameId, "\" at ", at);
    Image* image = bannerImage.Get(Owner());
    // An empty GameId would match a record that has no id, since both become "", so it is ruled
    // out here separately.
    if (it == games.end() || GameId.empty() || !image)
        return;
    const std::string name = it->BannerName.value_or("");
    // The name is recorded only when the picture could be shown, so ReportState doesn't report a
    // banner that failed to load.
    if (ShowDownloadedPicture(*image, "spotad/banner/" + name, spot->LoadSpotAdBanner(name)))
        m_shownBanner = name;
}

void RedirectToStorePopup::OpenClickedBannerURL()
{
    if (SaidNoConnection())
        return;
    if (GameId.empty() && !m_appLink.empty())
        Locator::Get<AppServices>().OpenURL(m_appLink);
    else if (SpotAdController* spot = SpotAdController::instance())
        spot->RedirectToStore(GameId);
}

const PropertyTable& RedirectToStorePopup::Properties()
{
    using P = PropertyOf<RedirectToStorePopup>;
    static const PropertyTable table {
        P::Path("bannerImage", &RedirectToStorePopup::bannerImage),
        P::Path("txtredirect", &RedirectToStorePopup::txtredirect),
    };
    return table;
}

bool SaidNoConnection()
{
    UserProfile* profile = UserProfile::Instance();
    // Without a profile the player counts as online, and the tap goes on.
    if (!profile || profile->isInternetAvailable())
        return false;
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen("ConnectionLostPopup");
    // True stops the caller even when there was no stack to open the popup on.
    return true;
}

void RegisterSpotAdComponents()
{
    ComponentRegistry::Register<RedirectToStorePopup>("RedirectToStorePopup");
    RegisterHouseAdComponents();
    RegisterMoreGamesComponents();
    RegisterStaticBannerComponents();
    RegisterNewMoreGamesComponents();
}

} // namespace tessivo
