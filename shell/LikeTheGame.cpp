/*
 * Each button stores its answer in LikedOurGame first and closes the top screen second, since the
 * popup may be gone after the close; Record passes that flag on to the keeper.
 */
#include "shell/LikeTheGame.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "shell/ButtonPair.h"
#include "shell/RateUs_Manage.h"
#include "shell/StackManager.h"

namespace tessivo {

LikeTheGame::LikeTheGame()
{
    Action("OnYesButton", [this] {
        LikedOurGame = true;
        Locator::Get<Settings>().Set(setting::LikeTheGameClickedYes, 4);
        ButtonPair::CloseTop(); // may free this popup: only the stack from here on
        // The rating is spawned after the close, because CloseTop acts on whatever is on top.
        if (StackManager* stack = StackManager::Instance())
            stack->SpawnUIScreen("RateUsStarPopup", false, true);
    });
    Action("OnNoButton", [this] {
        LikedOurGame = false;
        ButtonPair::CloseTop();
    });
}

void LikeTheGame::Record(RateUs_Manage& keeper) { keeper.OnLoveOurGamePopupResult(LikedOurGame); }

nlohmann::json LikeTheGame::State() { return { { "LikedOurGame", LikedOurGame } }; }

const PropertyTable& LikeTheGame::Properties()
{
    static const PropertyTable table;
    return table;
}

} // namespace tessivo
