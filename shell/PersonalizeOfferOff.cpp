/*
 * Offers the way out of personalised ads, yet writes nothing itself: the off action only opens the
 * confirmation, which records the choice.
 */
#include "shell/PersonalizeOfferOff.h"

#include "shell/PersonalizeChoice.h"
#include "shell/PersonalizeOfferOffConfirmation.h"

namespace tessivo {

PersonalizeOfferOff::PersonalizeOfferOff()
{
    Action("OnOffClick", [this] { OnOffClick(); });
    Action("onClick", [this] { PersonalizeChoice::Close(Owner().Name()); });
    Action("OpenPrivacy", PersonalizeChoice::PolicyPage("privacy"));
    Action("OpenTerms", PersonalizeChoice::PolicyPage("terms"));
}

void PersonalizeOfferOff::OnOffClick()
{
    // The name lets the confirmation close this screen too after an agree; on a null result there
    // is nothing to fill in.
    if (auto* confirm = PersonalizeChoice::Open<PersonalizeOfferOffConfirmation>(PersonalizeOfferOffConfirmation::kScreen))
        confirm->opener = Owner().Name();
}

const PropertyTable& PersonalizeOfferOff::Properties()
{
    static const PropertyTable table;
    return table;
}

} // namespace tessivo
