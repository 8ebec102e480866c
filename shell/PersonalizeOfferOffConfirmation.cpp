/*
 * Carries out the decline for whichever screen opened it, known here only by name. Agreeing writes
 * the choice before closing; going back writes nothing.
 */
#include "shell/PersonalizeOfferOffConfirmation.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "shell/PersonalizeChoice.h"

namespace tessivo {

PersonalizeOfferOffConfirmation::PersonalizeOfferOffConfirmation()
{
    Action("Agree", [this] { Agree(); });
    Action("GoBack", [this] { GoBack(); });
    ReportState([this] { return nlohmann::json { { "IsGoback", IsGoback }, { "opener", opener } }; });
}

void PersonalizeOfferOffConfirmation::Agree()
{
    Locator::Get<Settings>().Set(setting::PersonalizeOfferAcceptSet, 1);
    IsGoback = false;
    PersonalizeChoice::Write(false, { .store = true, .cloud = true, .adsReRead = true });
    // Copied first, so the second close does not read a member of a screen already closed. This
    // screen goes first because Close acts only on the top one.
    const std::string below = opener;
    PersonalizeChoice::Close(Owner().Name());
    if (!below.empty())
        PersonalizeChoice::Close(below);
}

void PersonalizeOfferOffConfirmation::GoBack() { PersonalizeChoice::Close(Owner().Name()); }

const PropertyTable& PersonalizeOfferOffConfirmation::Properties()
{
    static const PropertyTable table;
    return table;
}

} // namespace tessivo
