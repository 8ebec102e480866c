#include "shell/PersonalizeLegal.h"

#include "core/Config.h"
#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "core/WallClock.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/ErasureRoutine.h"
#include "shell/PersonalizeChoice.h"

#include <chrono>

namespace tessivo {

PersonalizeLegal::PersonalizeLegal()
{
    Action("DataRequest", [this] { DataRequest(); });
    Action("OnClose", [this] { PersonalizeChoice::Close(Owner().Name()); });
    Action("OpenPrivacy", PersonalizeChoice::PolicyPage("privacy"));
    Action("OpenTerms", PersonalizeChoice::PolicyPage("terms"));
}

void PersonalizeLegal::OnEnable()
{
    ScreenBase::OnEnable();
    if (Text* text = _currentYearText.Get(Owner())) {
        using namespace std::chrono;
        // Whole days are needed to read a calendar year, hence the floor.
        const year_month_day today { floor<days>(Locator::Get<WallClock>().Now()) };
        text->SetText("\u00a9 " + std::to_string(static_cast<int>(today.year())) + " " + Locator::Get<Config>().Get(kMakerKey, kMakerDefault));
    }
}

void PersonalizeLegal::DataRequest()
{
    const bool pending = Locator::Get<Settings>().Has(setting::DataEraseEndDate);
    // Comes before Open, because Close leaves a screen alone when another one is on top.
    PersonalizeChoice::Close(Owner().Name());
    Erasure::Open(pending ? "PersonalizeDataDeleteInfo" : "PersonalizeDataDeleteRequest");
}

const PropertyTable& PersonalizeLegal::Properties()
{
    using P = PropertyOf<PersonalizeLegal>;
    static const PropertyTable table {
        P::Path("_currentYearText", &PersonalizeLegal::_currentYearText),
    };
    return table;
}

} // namespace tessivo
