/*
 * Keeps one power's badge in step with the number the player holds. Enabling it subscribes to
 * Gameplay's counter event and draws once straight away, since a change made while it was disabled
 * was not heard. Events for another kind are ignored.
 */
#include "gameplay/screen/PowerUIHandler.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "gameplay/screen/Gameplay.h"
#include "profile/UserProfile.h"

namespace tessivo {

const PropertyTable& PowerUIHandler::Properties()
{
    using P = PropertyOf<PowerUIHandler>;
    using H = PowerUIHandler;
    static const PropertyTable table {
        P::Choice("thisPowerDataType", &H::Kind, &H::SetKind, { "Coin", "RotatePower", "BombPower" }),
        P::Path("PowerCounter", &H::m_counter),
        P::Path("PowerPlusPurchase", &H::m_plus),
    };
    return table;
}

void PowerUIHandler::OnEnable()
{
    m_connections.Add(Gameplay::PowerCounterUIUpdate, [this](GameDataType kind) { PowerCounterDisplayUpdate(kind); });
    PowerCounterDisplayUpdate(thisPowerDataType);
}

void PowerUIHandler::OnDisable() { m_connections.Clear(); }

void PowerUIHandler::PowerCounterDisplayUpdate(GameDataType dataType)
{
    if (dataType != thisPowerDataType)
        return;
    // The profile decides whenever there is one, even if it says 0. The running game's rules are
    // asked only without a profile; with neither, the count stays 0 and the plus shows.
    int count = 0;
    if (const UserProfile* profile = UserProfile::Instance())
        count = profile->GetPowerCount(dataType);
    else if (const Gameplay* game = Gameplay::Instance(); game && game->Rules())
        count = dataType == GameDataType::BombPower ? game->Rules()->BombPowers() : game->Rules()->RotatePowers();
    GameObject* counter = m_counter.Get(Owner());
    GameObject* plus = m_plus.Get(Owner());
    // The number is written even when the counter has just been hidden, hence the search through
    // inactive children too.
    if (counter) {
        counter->SetActive(count > 0);
        if (auto* text = counter->GetComponentInChildren<Text>(true))
            text->SetText(std::to_string(count));
    }
    if (plus)
        plus->SetActive(count <= 0);
}

} // namespace tessivo
