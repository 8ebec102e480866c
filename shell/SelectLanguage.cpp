/*
 * Builds the rows once, when the screen starts, and keeps the tick on the current language. A tap
 * does not move the tick itself: it asks LocaleManager for the change, and OnLocaleChanged moves
 * the tick when the manager's event arrives. The row's name is the key throughout: it is given
 * when the row is made, read back on a tap and looked up when the locale changes.
 */
#include "shell/SelectLanguage.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "locale/LocaleManager.h"
#include "shell/InputController.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

namespace tessivo {

namespace {
// Gives null when the row lacks the child or the child lacks the component, so callers can skip
// that part of a row.
template <typename T>
T* ChildComponent(GameObject& row, const char* child)
{
    GameObject* found = row.Find(child);
    return found ? found->GetComponent<T>() : nullptr;
}
} // namespace

const PropertyTable& SelectLanguage::Properties()
{
    using P = PropertyOf<SelectLanguage>;
    static const PropertyTable table { P::Path("scrollContent", &SelectLanguage::scrollContent),
        P::Path("languagePanel", &SelectLanguage::languagePanel), P::Path("langaugeButtonTemplate", &SelectLanguage::langaugeButtonTemplate) };
    return table;
}

// The name has to match the one OnCloseButtonPressed runs.
SelectLanguage::SelectLanguage() { Action("OnClose", [this] { OnClose(); }); }

void SelectLanguage::OnEnable()
{
    ScreenBase::OnEnable();
    m_changed = Connection(LocaleManager::OnLocaleChangedEvent, [this](const Locale& locale) { OnLocaleChanged(locale); });
}

void SelectLanguage::OnDisable()
{
    ScreenBase::OnDisable();
    m_changed.Reset();
}

// The qualifier is needed: this class's own StartRoutine hides the inherited one, and it takes no
// arguments.
void SelectLanguage::Start() { Component::StartRoutine("StartRoutine", StartRoutine()); }

Routine SelectLanguage::StartRoutine()
{
    CreateLanguageList();
    // The tick is a child of its row, so its parent leads to the line of the last row made. This
    // result stands if OnLocaleChanged below finds no row for the current locale.
    if (!ToggleList.empty())
        if (GameObject* line = ToggleList.back()->Owner().Parent()->Find("imgLine"))
            line->SetActive(false);
    EnableLanguagePanel();
    // Ticks the current language by calling the handler directly, as opening the screen changes no
    // locale and so brings no event.
    if (LocaleManager* manager = LocaleManager::Instance())
        OnLocaleChanged(manager->currentLocale);
    co_await Wait::Seconds(0.13);
    if (GameObject* scroll = scrollContent.Get(Owner()))
        scroll->SetActive(true);
}

// Neither the panel nor ToggleList is cleared first, so a second call would add every language
// again.
void SelectLanguage::CreateLanguageList()
{
    LocaleManager* manager = LocaleManager::Instance();
    GameObject* panel = Panel();
    GameObject* rowTemplate = langaugeButtonTemplate.Get(Owner());
    if (!manager || !panel || !rowTemplate)
        return;
    for (const Locale& locale : manager->locales) {
        if (!locale.isAvailable)
            continue;
        GameObject* row = GetScene().Instantiate(*rowTemplate, panel, locale.languageName);
        if (auto* rect = row->GetComponent<RectTransform>()) {
            rect->SetLocalScale({ 1, 1, 1 });
            rect->SetLocalZ(0);
        }
        if (auto* flag = ChildComponent<Image>(*row, "Image-icon"))
            flag->SetSprite(locale.languageFlag);
        if (auto* title = ChildComponent<Text>(*row, "Text-LangName"))
            title->SetText(locale.languageTitle); // each language names itself, whatever the current one
        if (auto* button = row->GetComponent<Button>())
            button->OnClick.Add([this, button] { OnLanguageSelected(button); });
        // The copy comes from a hidden template and has to be shown itself.
        row->SetActive(true);
        if (auto* tick = ChildComponent<Toggle>(*row, "Toggle")) {
            tick->SetCheckGraphic(tick->CheckGraphic()); // the tick only shows (the row takes the tap), so it is never enabled to show its state itself
            ToggleList.push_back(tick);
        }
    }
    // OnLocaleChanged later moves the current language to the top, so with another language
    // current, English ends up second.
    if (GameObject* english = panel->Find("English"))
        english->SetAsFirstSibling();
    if (GameObject* scroll = scrollContent.Get(Owner()))
        if (auto* view = scroll->GetComponent<ScrollRect>())
            view->SetEnabled(true);
}

void SelectLanguage::EnableLanguagePanel()
{
    if (GameObject* panel = Panel())
        panel->SetActive(true);
}

void SelectLanguage::OnLocaleChanged(const Locale& locale)
{
    // Clearing every tick first means no record of the previous language is needed, and none stays
    // ticked when the new one has no row.
    for (Toggle* tick : ToggleList)
        tick->SetIsOn(false);
    GameObject* panel = Panel();
    GameObject* row = panel ? panel->Find(locale.languageName) : nullptr;
    if (!row)
        return;
    CurrentSelectedLanguage = ChildComponent<Toggle>(*row, "Toggle");
    if (CurrentSelectedLanguage)
        CurrentSelectedLanguage->SetIsOn(true);
    // Before the first tap the current row moves to the top; after it the rows keep their places,
    // so the list does not jump under the finger.
    if (!isOnSelected) {
        row->SetAsFirstSibling();
        ShowLinesButLast();
    }
}

// Every row but the last is underlined, also after the current one moved to the top.
void SelectLanguage::ShowLinesButLast()
{
    // Needs a panel: OnLocaleChanged calls this only after finding a row in it.
    GameObject* panel = Panel();
    GameObject* last = nullptr;
    // Hidden children do not count as last, or the lowest visible row would keep its line.
    for (std::size_t i = 0; i < panel->ChildCount(); ++i)
        if (GameObject* row = panel->Child(i); row->ActiveSelf())
            last = row;
    for (std::size_t i = 0; i < panel->ChildCount(); ++i)
        if (GameObject* line = panel->Child(i)->Find("imgLine"))
            line->SetActive(panel->Child(i) != last);
}

void SelectLanguage::OnLanguageSelected(Button* languageButton)
{
    if (!InputController::canInput() || !languageButton)
        return;
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(0.5f);
    if (auto* sounds = UIAudioController::Instance())
        sounds->OnButtonTap();
    Locator::Get<Settings>().Set(setting::SystemLanguageOnLaunch, 1); // nothing reads it
    // Set before the change is requested, because OnLocaleChanged reads it to decide whether to
    // move the row.
    isOnSelected = true;
    if (LocaleManager* manager = LocaleManager::Instance())
        manager->ChangeLocale(languageButton->Owner().Name());
}

void SelectLanguage::OnClose()
{
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
}

void SelectLanguage::SetCurrentLanguage()
{
    if (LocaleManager* manager = LocaleManager::Instance())
        manager->ChangeLocale(Locator::Get<Settings>().Get(setting::CurrentLanguage));
}

} // namespace tessivo
