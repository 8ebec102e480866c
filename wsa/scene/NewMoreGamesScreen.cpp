/*
 * Drives a screen with two tabs of app icons, one kept as selectedLayout. Opening the screen
 * restores the tab stored in the settings; a tab tap clears the mark, switches selectedLayout and
 * shows the new tab after a short wait. Icon taps are looked up in the app list and passed to the
 * open tab's layout script, and a banner tap opens the store page of the current selection. The
 * tab and the last app of each tab are written to the settings.
 */
#include "wsa/scene/NewMoreGamesScreen.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"
#include "wsa/scene/NewMoreGames_Layout.h"

#include <nlohmann/json.hpp>

namespace tessivo {

NewMoreGamesScreen::NewMoreGamesScreen()
{
    Action("OnCloseButton", [] {
        if (StackManager* stack = StackManager::Instance())
            stack->OnBackButtonPressed(true);
    });
    ReportState([this] {
        // Before a tab is chosen the script is null, so the report gives empty names and an empty
        // icon list.
        NewMoreGames_Layout* tab = SelectedLayoutScript();
        const std::vector<std::string> shown = tab ? tab->ShownIcons() : std::vector<std::string> {};
        return nlohmann::json { { "tab", selectedLayout ? selectedLayout->Name() : "" },
                                { "selected", currentSelectedData ? currentSelectedData->appName : "" }, { "icons", shown } };
    });
}

void NewMoreGamesScreen::OnEnable()
{
    ScreenBase::OnEnable();
    // The stored value is a tab's object name. If it matches neither tab, selectedLayout stays as
    // it was, and ShowSelectedLayout does nothing while that is null.
    SelectLayoutNamed(Locator::Get<Settings>().Get(setting::MoreGamesLastSelected));
    ShowSelectedLayout();
}

void NewMoreGamesScreen::SelectLayoutNamed(const std::string& tabName)
{
    // Only the pointer changes here; visibility and the stored setting follow in
    // ShowSelectedLayout.
    if (tabName == MoreAppsTab::kKids)
        selectedLayout = KidsLayout.Get(Owner());
    else if (tabName == MoreAppsTab::kOther)
        selectedLayout = GamesLayout.Get(Owner());
}

void NewMoreGamesScreen::ShowSelectedLayout()
{
    if (!selectedLayout)
        return;
    // The object's own name decides which tab to hide, so the layout objects must be named as in
    // MoreAppsTab. The other tab goes off before this one comes on.
    const std::string name = selectedLayout->Name();
    if (name == MoreAppsTab::kKids) {
        if (GameObject* other = GamesLayout.Get(Owner()))
            other->SetActive(false);
    } else if (name == MoreAppsTab::kOther) {
        if (GameObject* kids = KidsLayout.Get(Owner()))
            kids->SetActive(false);
    }
    Locator::Get<Settings>().Set(setting::MoreGamesLastSelected, name);
    selectedLayout->SetActive(true);
}

NewMoreGames_Layout* NewMoreGamesScreen::SelectedLayoutScript()
{
    return selectedLayout ? selectedLayout->GetComponent<NewMoreGames_Layout>() : nullptr;
}

bool NewMoreGamesScreen::GetMoreAppsData(const std::string& appName) const
{
    // An app missing from the list and one switched off for this store give the same answer,
    // false.
    const MoreAppsDetails* app = lst_MoreappsData.Named(appName);
    return app && app->enabled_google;
}

void NewMoreGamesScreen::MarkAsSelected(const std::string& appName)
{
    if (const MoreAppsDetails* app = lst_MoreappsData.Named(appName)) {
        // Set before the call because selectBanner returns at once while there is no selection. It
        // is a copy, so it does not depend on the list's storage.
        currentSelectedData = *app;
        selectBanner(*app);
    }
}

void NewMoreGamesScreen::selectBanner(const MoreAppsDetails& app)
{
    if (!currentSelectedData)
        return;
    // Each tab remembers its own last app. Picking an app in the kids' tab leaves the other tab's
    // stored name untouched, and the reverse.
    const bool kids = selectedLayout && selectedLayout == KidsLayout.Get(Owner());
    Locator::Get<Settings>().Set(kids ? setting::KidsLastSelectedAppName : setting::ParentLastSelectedAppName, app.appName);
    if (NewMoreGames_Layout* tab = SelectedLayoutScript())
        tab->UpdateSelectedLayout(currentSelectedData, app);
}

void NewMoreGamesScreen::MarkAsDeSelected()
{
    // A selection whose name is no longer in the list is left alone. The selection itself is not
    // cleared here, only passed to the tab's script.
    if (!currentSelectedData || !lst_MoreappsData.Named(currentSelectedData->appName))
        return;
    if (NewMoreGames_Layout* tab = SelectedLayoutScript())
        tab->DeSelectLayout(currentSelectedData);
}

// The tabs' buttons and icons are bound by the tabs, which pass what was tapped.
void NewMoreGamesScreen::OnLayoutChangePressed(const std::string& tabName)
{
    ScreenBase::Run(*this, "OnLayoutChange", [this, tabName] {
        UIAudioController* sound = UIAudioController::Instance();
        if (sound && (Owner().Find("Main-Content/Top_Panel/Header-Panel/panel_1") || Owner().Find("Main-Content/Top_Panel/Header-Panel/panel_2")))
            sound->OnButtonTap();
        // Tapping the tab that is already open keeps its mark and starts no timer.
        if (selectedLayout && selectedLayout->Name() == tabName)
            return;
        // The mark has to go first: MarkAsDeSelected reaches the tab's script through
        // selectedLayout, which the next line points at the new tab.
        MarkAsDeSelected();
        SelectLayoutNamed(tabName);
        // For these 0.3 seconds selectedLayout already means the new tab while the old one is
        // still the visible one.
        Invoke("ShowSelectedLayout", 0.3, [this] { ShowSelectedLayout(); });
    }, { 0.7f, Sound::Tap, 0 });
}

void NewMoreGamesScreen::OnGameIconClick(GameObject& icon)
{
    // The button check and the name are taken from the icon up front, so the action holds no
    // reference to it. An icon without a button makes no tap sound.
    const bool hasButton = icon.GetComponent<Button>() != nullptr;
    const std::string appName = icon.Name();
    ScreenBase::Run(*this, "OnGameIconClick", [this, appName] {
        // Before any selection there is nothing to move the mark from: the tap selects nothing.
        if (const MoreAppsDetails* app = lst_MoreappsData.Named(appName))
            selectBanner(*app);
    }, { 0.7f, hasButton ? Sound::Tap : Sound::None, 0 });
}

void NewMoreGamesScreen::OnGameBannerClick()
{
    ScreenBase::Run(*this, "OnGameBannerClick", [this] {
        // The store page follows currentSelectedData as it stands when the action runs; without a
        // selection nothing opens.
        if (currentSelectedData)
            OpenMoreAppsStore(currentSelectedData->googleUrl, MoreAppsCampaign::kMoreGamesScreen);
    }, { 0.7f, Sound::Tap, 0.3f });
}

const PropertyTable& NewMoreGamesScreen::Properties()
{
    using P = PropertyOf<NewMoreGamesScreen>;
    using S = NewMoreGamesScreen;
    static const PropertyTable table {
        P::Path("KidsLayout", &S::KidsLayout),
        P::Path("GamesLayout", &S::GamesLayout),
        MoreAppsList::Items(&S::lst_MoreappsData),
    };
    return table;
}

} // namespace tessivo
