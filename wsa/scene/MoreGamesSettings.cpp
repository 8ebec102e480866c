/*
 * Runs a strip of app icons that appears inside other screens. Each time it is enabled it colours
 * its label to suit the screen on top and connects the icon buttons; disabling drops those
 * connections. A tap looks the app up by the icon's object name, remembers it and shows a store
 * popup for it.
 */
#include "wsa/scene/MoreGamesSettings.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ScreenBase.h"
#include "shell/StackManager.h"
#include "wsa/scene/RedirectToStorePopup.h"

namespace tessivo {

MoreGamesSettings::~MoreGamesSettings()
{
    // Gives up the place taken in Awake, so that Instance does not hand out a destroyed strip.
    Locator::Withdraw<MoreGamesSettings>(this);
}

void MoreGamesSettings::Awake()
{
    // The first strip keeps the place; a later one removes its whole owner object, not just this
    // component.
    if (!Locator::ProvideFirst<MoreGamesSettings>(this)) {
        Owner().Destroy();
        return;
    }
}

void MoreGamesSettings::OnEnable()
{
    StackManager* stack = StackManager::Instance();
    const std::string top = stack ? stack->PeekScreenName() : "";
    // The top screen is looked at only here, so the look is chosen anew with each enabling. With
    // no stack the name is empty and the blue look applies.
    const bool onFailure = top == "LevelFailedPopup" || top == "RescueTimePopup";
    if (GameObject* label = Owner().Find("txt_ourgames")) {
        if (auto* text = label->GetComponent<Text>())
            text->SetColor(onFailure ? Color::White() : blue);
        if (GameObject* underline = label->Find("img_name_underline"))
            if (auto* image = underline->GetComponent<Image>())
                image->SetSprite(onFailure ? white_line : blue_line);
    }
    // The name is captured by value, so a tap does not reach back to the icon object. Children
    // without a button are skipped.
    if (GameObject* icons = Icons.Get(Owner()))
        for (std::size_t i = 0; i < icons->ChildCount(); ++i)
            if (auto* button = icons->Child(i)->GetComponent<Button>())
                m_connections.Add(button->OnClick, [this, name = icons->Child(i)->Name()] { OnGameIconClick(name); });
}

// Without this, each further enabling would connect the buttons again and one tap would run
// several times.
void MoreGamesSettings::OnDisable() { m_connections.Clear(); }

void MoreGamesSettings::OnGameIconClick(const std::string& appName)
{
    // The strip is no screen of its own: the press is taken here.
    ScreenBase::Run(*this, "OnGameIconClick", [this, appName] {
        // The record is copied before the connection check, so CurrentSelected changes even when
        // no popup follows. An unknown name leaves the earlier choice standing.
        if (const MoreAppsDetails* app = lst_MoreappsData.Named(appName))
            currentSelectedData = *app;
        if (SaidNoConnection())
            return;
        StackManager* stack = StackManager::Instance();
        GameObject* screen = stack ? stack->SpawnUIScreen("RedirectHouseAdPopup") : nullptr;
        auto* popup = screen ? screen->GetComponent<RedirectToStorePopup>() : nullptr;
        if (popup && currentSelectedData)
            popup->ShowApp(currentSelectedData->Banner, MoreAppsStoreLink(currentSelectedData->googleUrl, MoreAppsCampaign::kMoreGamesScreen));
    }, { 0.7f, ScreenBase::Sound::Tap, 0 });
}

const PropertyTable& MoreGamesSettings::Properties()
{
    using P = PropertyOf<MoreGamesSettings>;
    using M = MoreGamesSettings;
    static const PropertyTable table {
        MoreAppsList::Items(&M::lst_MoreappsData),
        P::Path("Icons", &M::Icons),
        P::Field("blue_line", &M::blue_line),
        P::Field("white_line", &M::white_line),
        P::Field("blue", &M::blue),
    };
    return table;
}

} // namespace tessivo
