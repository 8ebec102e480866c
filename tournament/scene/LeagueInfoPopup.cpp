/*
 * Opens an information page whose close button and scroll list are wired up through links.
 * OnEnable connects the button to the shell's closing of the top page, and Start schedules the
 * switch that enables scrolling one second later. Links that lead nowhere are skipped.
 */
#include "tournament/scene/LeagueInfoPopup.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "shell/ButtonPair.h"

namespace tessivo {

const PropertyTable& LeagueInfoPopup::Properties()
{
    using P = PropertyOf<LeagueInfoPopup>;
    static const PropertyTable table { P::Path("scrollRect", &LeagueInfoPopup::scrollRect),
                                       P::Path("closeButton", &LeagueInfoPopup::closeButton) };
    return table;
}

// The close takes no gate and no delay: the page goes even while input is blocked.
void LeagueInfoPopup::OnEnable()
{
    ScreenBase::OnEnable();
    // The connection is kept in m_connections after the base class has done its own enabling.
    if (GameObject* close = closeButton.Get(Owner()))
        if (auto* button = close->GetComponent<Button>())
            m_connections.Add(button->OnClick, [this] { OnCloseButtonPressed(); });
}

void LeagueInfoPopup::Start()
{
    Invoke("EnableScroll", 1, [this] {
        if (GameObject* o = scrollRect.Get(Owner()))
            if (auto* scroll = o->GetComponent<ScrollRect>())
                scroll->SetEnabled(true);
    });
}

void LeagueInfoPopup::OnCloseButtonPressed() { ButtonPair::CloseTop(); }

} // namespace tessivo
