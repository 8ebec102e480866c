/*
 * Turns the three answers of a popup into state for the keeper. Heart and broken heart set
 * LikedOurGame before closing, because the popup may be gone afterwards, and Record passes it on;
 * ask-later leaves LikedOurGame alone and marks the keeper directly.
 */
#include "shell/LoveOurGame.h"

#include "core/Locator.h"
#include "shell/ButtonPair.h"
#include "shell/RateUs_Manage.h"

namespace tessivo {

LoveOurGame::LoveOurGame()
{
    Action("OnHeartButton", [this] {
        LikedOurGame = true;
        ButtonPair::CloseTop();
    });
    Action("OnHeartBreakButton", [this] {
        LikedOurGame = false;
        ButtonPair::CloseTop();
    });
    // Its button closes with no wait: the keeper then counts an ask-later instead of an answer.
    Action("OnAskLater", ButtonPair::CloseTop, [] {
        if (RateUs_Manage* keeper = RateUs_Manage::Instance())
            keeper->hasPressedAskLater = true;
    });
}

void LoveOurGame::Record(RateUs_Manage& keeper) { keeper.OnLoveOurGamePopupResult(LikedOurGame); }

nlohmann::json LoveOurGame::State()
{
    // Without a keeper the state reports hasPressedAskLater as false.
    const RateUs_Manage* keeper = Locator::Find<RateUs_Manage>();
    return { { "LikedOurGame", LikedOurGame }, { "hasPressedAskLater", keeper && keeper->hasPressedAskLater } };
}

const PropertyTable& LoveOurGame::Properties()
{
    static const PropertyTable table;
    return table;
}

} // namespace tessivo
