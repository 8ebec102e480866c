/*
 * Writes one kind of profile value into a label as a formatted integer. OnEnable subscribes, then
 * fills in the coin total if the profile and its data are there; from then on events of the
 * matching kind replace the text until OnDisable drops the connection. Counters of other kinds
 * keep the text they had until their first event.
 */
#include "shell/TextStatusUpdater.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "profile/EnUsFormat.h"
#include "profile/UserProfile.h"

namespace tessivo {

Text* TextStatusUpdater::Label()
{
    Text* text = curruntText.Get(Owner());
    return text ? text : Owner().GetComponent<Text>();
}

void TextStatusUpdater::OnEnable()
{
    m_updated = Connection(UserProfile::OnGameDataUpdatedEvent, [this](GameDataType kind, int value) { OnGameDataUpdated(kind, value); });
    UserProfile* profile = UserProfile::Instance();
    if (profile && profile->_UserProfileData && curruntDataType == GameDataType::Coin)
        if (Text* text = Label())
            text->SetText(EnUsFormat::Integer(profile->GetTotalCoin()));
}

void TextStatusUpdater::OnDisable() { m_updated.Reset(); }

void TextStatusUpdater::OnGameDataUpdated(GameDataType kind, int value)
{
    // Values of different kinds arrive through the same event: without this check a BombPower
    // value of 3 would overwrite a coin counter's total.
    if (kind != curruntDataType)
        return;
    if (Text* text = Label())
        text->SetText(EnUsFormat::Integer(value));
}

const PropertyTable& TextStatusUpdater::Properties()
{
    using P = PropertyOf<TextStatusUpdater>;
    static const PropertyTable table {
        P::Choice("curruntDataType", [](const TextStatusUpdater& t) { return t.curruntDataType; },
            [](TextStatusUpdater& t, GameDataType v) { t.curruntDataType = v; },
            { "Coin", "RotatePower", "BombPower", "HintPower", "SwapImagePower", "DeletePower" }),
        P::Path("curruntText", &TextStatusUpdater::curruntText),
    };
    return table;
}

} // namespace tessivo
