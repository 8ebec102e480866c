/*
 * Pairs closing with an outcome for each button: rating sets isLikedGame and calls Rate, no thanks
 * raises the stored count, and Record hands isLikedGame to the keeper.
 */
#include "shell/RateUsPopup.h"

#include "shell/ButtonPair.h"
#include "shell/RateUs_Manage.h"

namespace tessivo {

RateUsPopup::RateUsPopup()
{
    Action("OnRateUsButton", ButtonPair::CloseTop, [this] {
        isLikedGame = true;
        Rate();
    });
    Action("OnNoThanksButton", ButtonPair::CloseTop, AddNoThanks);
}

void RateUsPopup::Record(RateUs_Manage& keeper) { keeper.OnRateUsResult(isLikedGame); }

nlohmann::json RateUsPopup::State() { return { { "isLikedGame", isLikedGame } }; }

const PropertyTable& RateUsPopup::Properties()
{
    static const PropertyTable table;
    return table;
}

} // namespace tessivo
