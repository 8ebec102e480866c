/*
 * Adapts the shared more-games menu to the locally listed games: it sets the page sizes and rows,
 * decides whether the kids' tab exists and handles the banner's tap. That tap takes two steps:
 * BannerTaken notes the game's id and OpenBannerGame opens the store page from the note, so the
 * first must run before the second.
 */
#include "wsa/scene/MoreGamesMainMenu1.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "wsa/SpotAdController.h"
#include "wsa/scene/RedirectToStorePopup.h"

#include <algorithm>

namespace tessivo {

// The variant over the games that ship with the app.
MoreGamesMainMenu1::MoreGamesMainMenu1()
    : MoreGamesMainMenu(Variant { { MoreGamesPages { 16, 610, 640, 640, { "TopPart", "BottomPart", "BottomPart1", "BottomPart2" } },
                                    MoreGamesPages { 15, 800, 550, 550, { "TopPart", "TopPart1", "TopPart2" } } },
                                  true })
{
}

const std::vector<SpotAdDetails>& MoreGamesMainMenu1::ParentList() const
{
    // The list is returned by reference, so the empty fallback has to outlive the call.
    static const std::vector<SpotAdDetails> none;
    SpotAdController* spot = SpotAdController::instance();
    return spot ? spot->SpotAdDataList_Local : none;
}

bool MoreGamesMainMenu1::BuildsChildTab() const
{
    SpotAdController* spot = SpotAdController::instance();
    return spot && spot->IsKidsIconDownloaded && !spot->ChildGameList.empty();
}

void MoreGamesMainMenu1::Enabled()
{
    // Tabs and plain header exclude each other. Both orientations are set here, whichever is
    // showing.
    const bool tabs = BuildsChildTab();
    for (Link<GameObject>* panel : { &TopPanel, &TopPanel_Land })
        if (GameObject* p = panel->Get(Owner()))
            p->SetActive(tabs);
    for (Link<GameObject>* header : { &OurGames, &OurGames_Land })
        if (GameObject* h = header->Get(Owner()))
            h->SetActive(!tabs);
    Locator::Get<Settings>().Set(setting::MoreGamesOpen, 1);
}

// The banner names the game that carries the frame.
void MoreGamesMainMenu1::BannerTaken()
{
    // The frame hangs under the chosen icon's slot, so its parent's name serves as the game id.
    // Without a frame or parent the id is empty.
    GameObject* frame = (SelectedSectionName() == "Child" ? SelectedeGameImageChild : SelectedGameImage).Get(Owner());
    m_bannerGame = frame && frame->Parent() ? frame->Parent()->Name() : "";
}

void MoreGamesMainMenu1::OpenBannerGame()
{
    if (SaidNoConnection())
        return;
    SpotAdController* spot = SpotAdController::instance();
    if (!spot)
        return;
    const std::string& gameId = m_bannerGame;
    const auto& local = spot->SpotAdDataList_Local;
    // Ids found in the local list take their own store call; others, such as a kids' game listed
    // only there, take the general one.
    if (std::any_of(local.begin(), local.end(), [&](const SpotAdDetails& g) { return g.GameId == gameId; }))
        spot->RedirectToStore_Offlie(gameId);
    else
        spot->RedirectToStore(gameId);
}

const PropertyTable& MoreGamesMainMenu1::Properties()
{
    static const PropertyTable table = MenuProperties<MoreGamesMainMenu1>();
    return table;
}

} // namespace tessivo
