#include "wsa/desktop/WindowsPanelBgChange.h"

#include "core/Locator.h"
#include "economy/scene/SingleDaySaleController.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/MainMenu.h"
#include "shell/StackManager.h"
#include "economy/links/SeasonalSaleLink.h"

#include <algorithm>
#include <array>

namespace tessivo {

namespace {
// The game and the popups that open over it.
constexpr std::array<const char*, 6> kGameplayScreens { "Gameplay", "HelpInfoPopup", "PausePopup", "SliderHelpInfoPopup",
                                                        "PowerShopPopup", "ComboPowerHelpPopup" };

bool SaleRuns()
{
    const SeasonalSaleLink* sale = Locator::Find<SeasonalSaleLink>();
    return sale && sale->isSingleDaySaleAvailable();
}

std::string TopScreenName()
{
    const StackManager* stack = StackManager::Instance();
    return stack ? stack->PeekScreenName() : std::string();
}

void Show(GameObject* o, bool shown)
{
    if (o)
        o->SetActive(shown);
}

void SetSprite(GameObject& root, const char* path, const std::string& sprite)
{
    if (GameObject* o = root.Find(path))
        if (auto* image = o->GetComponent<Image>())
            image->SetSprite(sprite);
}
} // namespace

WindowsPanelBgChange::Look WindowsPanelBgChange::LookFor(const std::string& screenName)
{
    const bool overGame = std::find(kGameplayScreens.begin(), kGameplayScreens.end(), screenName) != kGameplayScreens.end();
    const MainMenu* menu = MainMenu::Instance();
    const bool menuShown = menu && menu->Owner().ActiveInHierarchy();
    return overGame && !menuShown ? Look::Gameplay : Look::MainMenu;
}

void WindowsPanelBgChange::OnEnable()
{
    m_connections.Add(StackManager::OnScreenStatusChangedEvent,
                      [this](bool opened, const std::string& name) { OnScreenChangedEvent(opened, name); });
    m_connections.Add(SingleDaySaleController::OnSingleDaySaleResponse, [this](bool started) { OnSingleDaySaleResponse(started); });
    // Made or shown again after a narrow spell: what is on top now decides, once the panels are all there.
    Invoke("CheckForButton", 0.01, [this] {
        Apply(LookFor(TopScreenName()));
        CheckForButton();
    });
}

void WindowsPanelBgChange::Start() { ConnectButtons(); }

void WindowsPanelBgChange::OnDisable()
{
    m_connections.Clear();
    CancelInvoke();
}

// The panel's buttons act as the menu's own, and only while the menu is there.
void WindowsPanelBgChange::ConnectButtons()
{
    auto bind = [this](Link<GameObject>& link, void (MainMenu::*action)()) {
        if (GameObject* o = link.Get(Owner()))
            if (auto* button = o->GetComponent<Button>())
                m_buttons.Add(button->OnClick, [action] {
                    if (MainMenu* menu = MainMenu::Instance())
                        (menu->*action)();
                });
    };
    bind(SpotAd, &MainMenu::OnMoreAppsButtonPressed);
    bind(RateUs, &MainMenu::OnRateUsButtonPressed);
}

// The menu comes onto the stack at start without a screen event: a top screen
// that changed unannounced decides the buttons too. Over the menu the rate
// button goes with the menu's own, which the menu shows a second after it
// comes and hides once the player has rated.
void WindowsPanelBgChange::Update()
{
    const std::string top = TopScreenName();
    if (!IsInvoking("CheckForButton") && top != m_checkedTop) {
        Apply(LookFor(top));
        CheckForButton();
    }
    GameObject* rate = RateUs.Get(Owner());
    MainMenu* menu = MainMenu::Instance();
    const GameObject* own = menu ? menu->RateUsButton() : nullptr;
    if (!rate || !own)
        return;
    const bool shown = top == "MainMenu" && own->ActiveSelf();
    if (rate->ActiveSelf() != shown)
        rate->SetActive(shown);
}

void WindowsPanelBgChange::OnScreenChangedEvent(bool, const std::string& screenName)
{
    Log::Info("OnScreenChangedEvent====", TopScreenName());
    Apply(LookFor(screenName));
    Invoke("CheckForButton", 0.01, [this] { CheckForButton(); });
}

void WindowsPanelBgChange::Apply(Look look)
{
    m_look = look;
    const bool game = look == Look::Gameplay;
    SetSprite(Owner(), "LeftSide", game ? Gameplay_bg : MainMenu_Bg);
    SetSprite(Owner(), "RightSide", game ? Gameplay_bg : MainMenu_Bg);
    SetSprite(Owner(), "LeftSide/Shadow", game ? Gameplay_Shadow : MainMenu_Shadow);
    SetSprite(Owner(), "RightSide/Shadow", game ? Gameplay_Shadow : MainMenu_Shadow);
}

void WindowsPanelBgChange::CheckForButton()
{
    m_checkedTop = TopScreenName();
    MainMenu* menu = MainMenu::Instance();
    GameObject* rate = RateUs.Get(Owner());
    GameObject* sale = WindowsSale.Get(Owner());
    if (TopScreenName() == "MainMenu") {
        Show(SpotAd.Get(Owner()), true);
        if (rate && menu) {
            // The menu's rule decides, and the panel's button goes with the menu's own.
            menu->CheckForRateUS();
            const GameObject* own = menu->RateUsButton();
            Show(rate, own && own->ActiveSelf());
        }
        if (sale && menu && SaleRuns())
            Show(sale, true);
        return;
    }
    Show(SpotAd.Get(Owner()), false);
    if (menu)
        Show(rate, false);
    if (SaleRuns())
        Show(sale, false);
}

void WindowsPanelBgChange::OnSingleDaySaleResponse(bool started)
{
    if (!started && MainMenu::Instance())
        Show(WindowsSale.Get(Owner()), false);
}

const PropertyTable& WindowsPanelBgChange::Properties()
{
    using P = PropertyOf<WindowsPanelBgChange>;
    static const PropertyTable table {
        P::Field("MainMenu_Bg", &WindowsPanelBgChange::MainMenu_Bg),
        P::Field("Gameplay_bg", &WindowsPanelBgChange::Gameplay_bg),
        P::Field("MainMenu_Shadow", &WindowsPanelBgChange::MainMenu_Shadow),
        P::Field("Gameplay_Shadow", &WindowsPanelBgChange::Gameplay_Shadow),
        P::Path("SpotAd", &WindowsPanelBgChange::SpotAd),
        P::Path("RateUs", &WindowsPanelBgChange::RateUs),
        P::Path("WindowsSale", &WindowsPanelBgChange::WindowsSale),
    };
    return table;
}

} // namespace tessivo
