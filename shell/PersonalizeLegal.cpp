#include "shell/PersonalizeLegal.h"

#include "core/Config.h"
#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "core/WallClock.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/ButtonPair.h"
#include "shell/ErasureRoutine.h"
#include "shell/PersonalizeChoice.h"

#include <chrono>

namespace tessivo {

void PersonalizeLegal::OnEnable()
{
    ButtonPair::Bind(m_connections, *this, m_request, [this] { OnDataRequestButtonPress(); });
    ButtonPair::Bind(m_connections, *this, m_close, [this] { OnCloseButtonClick(); });
    ButtonPair::Bind(m_connections, *this, m_privacy, [this] { PersonalizeChoice::OpenPolicy(*this, "privacy"); });
    ButtonPair::Bind(m_connections, *this, m_terms, [this] { PersonalizeChoice::OpenPolicy(*this, "terms"); });
    if (Text* text = _currentYearText.Get(Owner())) {
        using namespace std::chrono;
        const year_month_day today { floor<days>(Locator::Get<WallClock>().Now()) };
        text->SetText("\u00a9 " + std::to_string(static_cast<int>(today.year())) + " " + Locator::Get<Config>().Get(kMakerKey, kMakerDefault));
    }
}

void PersonalizeLegal::OnDisable() { m_connections.Clear(); }

void PersonalizeLegal::OnDataRequestButtonPress()
{
    ButtonPair::Press(*this, "DataRequest", [this] { DataRequest(); }, PersonalizeChoice::kBlock, ButtonPair::Sound::Tap, PersonalizeChoice::kDelay);
}

void PersonalizeLegal::DataRequest()
{
    const bool pending = Locator::Get<Settings>().Has(setting::DataEraseEndDate);
    PersonalizeChoice::Close(Owner().Name());
    Erasure::Open(pending ? "PersonalizeDataDeleteInfo" : "PersonalizeDataDeleteRequest");
}

void PersonalizeLegal::OnCloseButtonClick()
{
    ButtonPair::Press(*this, "OnClose", [this] { PersonalizeChoice::Close(Owner().Name()); }, PersonalizeChoice::kBlock, ButtonPair::Sound::Tap, PersonalizeChoice::kDelay);
}

const PropertyTable& PersonalizeLegal::Properties()
{
    using P = PropertyOf<PersonalizeLegal>;
    static const PropertyTable table {
        P::Path("_currentYearText", &PersonalizeLegal::_currentYearText),
        P::Path("dataRequest", &PersonalizeLegal::m_request),
        P::Path("closeButton", &PersonalizeLegal::m_close),
        P::Path("privacyPolicy", &PersonalizeLegal::m_privacy),
        P::Path("termsOfService", &PersonalizeLegal::m_terms),
    };
    return table;
}

} // namespace tessivo
