/*
 * Turns personalised ads on without a confirmation; closing the screen or opening a policy page
 * writes nothing.
 */
#include "shell/PersonalizeOfferOn.h"

#include "shell/PersonalizeChoice.h"

namespace tessivo {

PersonalizeOfferOn::PersonalizeOfferOn()
{
    Action("PersonalizeOn", [this] { PersonalizeOn(); });
    Action("OnClose", [this] { PersonalizeChoice::Close(Owner().Name()); });
    Action("OpenPrivacy", PersonalizeChoice::PolicyPage("privacy"));
    Action("OpenTerms", PersonalizeChoice::PolicyPage("terms"));
}

void PersonalizeOfferOn::PersonalizeOn()
{
    // All three steps are asked for here, unlike in the first question's Accept, which leaves out
    // the cloud and the ad re-read.
    PersonalizeChoice::Write(true, { .store = true, .cloud = true, .adsReRead = true });
    PersonalizeChoice::Close(Owner().Name());
}

const PropertyTable& PersonalizeOfferOn::Properties()
{
    static const PropertyTable table;
    return table;
}

} // namespace tessivo
