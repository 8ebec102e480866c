#include "shell/InappUpdatePopup.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "locale/LocaleText_uGUI.h"
#include "core/StorePage.h"
#include "shell/ButtonPair.h"

namespace tessivo {

namespace {
bool MayClose() { return Locator::Get<Settings>().Get(setting::GoogleUpdateAppAccess) == 1; }
} // namespace

void InappUpdatePopup::Start() { StartRoutine("ShowCloseLater", ShowCloseLater()); }

InappUpdatePopup::InappUpdatePopup()
{
    // The store page opens over the prompt, which stays: the player may come back without updating.
    Action("OnUpdateButton", [] { Locator::Get<AppServices>().OpenURL(StorePage::WebPage()); });
    Action("OnCloseButton", ButtonPair::CloseTop);
}

// The server's switch may arrive while the prompt is up: it is read again every half second for 4 s.
Routine InappUpdatePopup::ShowCloseLater()
{
    for (int i = 0; i < 8; ++i) {
        ApplyDescription();
        co_await Wait::Seconds(0.5);
    }
    ApplyDescription();
    if (MayClose())
        if (Button* close = m_close.Get(Owner()))
            close->Owner().SetActive(true);
}

void InappUpdatePopup::ApplyDescription()
{
    LocaleText_uGUI* description = m_description.Get(Owner());
    if (MayClose() || !description)
        return;
    description->txtID = "txtUpdateDESC";
    description->SetEnabled(false);
    description->SetEnabled(true);
}

const PropertyTable& InappUpdatePopup::Properties()
{
    using P = PropertyOf<InappUpdatePopup>;
    static const PropertyTable table {
        P::Path("closeButton", &InappUpdatePopup::m_close),
        P::Path("description", &InappUpdatePopup::m_description),
    };
    return table;
}

} // namespace tessivo
