#pragma once

#include "core/Event.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"
#include "shell/ScreenBase.h"

#include <string>
#include <vector>

namespace tessivo {

class Button;
class GameObject;
class Toggle;
struct Locale;

// The language picker "SelectLanguage": a row per available language with its
// flag and title, the current one ticked and first; a tap on a row switches the
// whole game to that language. Rows are named by languageName.
class SelectLanguage : public ScreenBase {
public:
    SelectLanguage();

    static const PropertyTable& Properties();

    Link<GameObject> scrollContent;          // the scroll view, hidden until the list is built
    Link<GameObject> languagePanel;          // the rows' parent
    Link<GameObject> langaugeButtonTemplate; // the row copied for each language, hidden
    Toggle* CurrentSelectedLanguage = nullptr;
    std::vector<Toggle*> ToggleList;
    bool isOnSelected = false; // the player has tapped a language here

    void OnLocaleChanged(const Locale& locale);
    void OnLanguageSelected(Button* languageButton);
    void OnCloseButtonPressed() { Run("OnClose"); }
    void OnClose();
    void CreateLanguageList();
    void EnableLanguagePanel();
    void SetCurrentLanguage(); // nothing calls it

    static constexpr const char* kScreenName = "SelectLanguage";

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Routine StartRoutine();
    void ShowLinesButLast();
    GameObject* Panel() { return languagePanel.Get(Owner()); }

    Connection m_changed;
};

} // namespace tessivo
