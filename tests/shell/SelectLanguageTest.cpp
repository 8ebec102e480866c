/*
 * Runs the language picker against a live LocaleManager and checks the order of its rows, the
 * ticked row, the switch after a tap and the two ways to close it. Start stores the wanted
 * language, creates the manager and waits for its load; only then is the screen spawned on the
 * stack. The helpers read the rows back from the object tree by path, so the tests compare names,
 * ticks and titles as the screen shows them. Loading spans frames, which is why the waits
 * alternate WaitForLoad with Frame.
 */
#include "ShellFixture.h"

#include "core/SettingKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "locale/LocaleManager.h"
#include "shell/SelectLanguage.h"

namespace tessivo::test {
namespace {

// The picker over the shipped language list and tables.
class SelectLanguageTest : public ShellFixture {
protected:
    void Start(const std::string& language)
    {
        // The settings are written before the LocaleManager exists, so that it starts out with the
        // language the test asks for.
        settings.Set(setting::DefaultLanguage, 1);
        settings.Set(setting::CurrentLanguage, language);
        MakeAudioController();
        locale = scene.CreateObject("LocaleManager")->AddComponent<LocaleManager>();
        Settle();
    }
    void Settle()
    {
        // Bounded at 20 rounds, so a load that never ends shows up as failed checks instead of a
        // hanging test.
        for (int i = 0; i < 20 && locale->IsLoading(); ++i) {
            locale->WaitForLoad();
            Frame();
        }
    }
    GameObject* Open()
    {
        GameObject* screen = stack->SpawnUIScreen(SelectLanguage::kScreenName);
        Step(0.5);
        return screen;
    }
    GameObject* Rows(GameObject& screen) { return screen.Find("MainContent/ScrollContent/Viewport/Content"); }
    std::vector<std::string> RowNames(GameObject& screen)
    {
        std::vector<std::string> names;
        GameObject* rows = Rows(screen);
        // Inactive children are skipped, so the order compared is the one on screen.
        for (std::size_t i = 0; i < rows->ChildCount(); ++i)
            if (rows->Child(i)->ActiveSelf())
                names.push_back(rows->Child(i)->Name());
        return names;
    }
    // Returns all ticked rows instead of the first, so two ticks at once would fail the comparison
    // too.
    std::vector<std::string> Ticked(GameObject& screen)
    {
        std::vector<std::string> names;
        for (const std::string& name : RowNames(screen))
            if (Rows(screen)->Find(name + "/Toggle")->GetComponent<Toggle>()->IsOn())
                names.push_back(name);
        return names;
    }
    std::string Title(GameObject& screen) { return screen.Find("MainContent/txtTitle")->GetComponent<Text>()->GetText(); }

    LocaleManager* locale = nullptr;
};

TEST_F(SelectLanguageTest, CurrentLanguageFirstThenEnglishThenTheList)
{
    for (const char* current : { "English", "German" }) {
        SCOPED_TRACE(current);
        Start(current);
        // Spawned directly, because the half second inside Open would already be past the moment
        // when the list is still hidden.
        GameObject* screen = stack->SpawnUIScreen(SelectLanguage::kScreenName);
        Frame();
        EXPECT_FALSE(screen->Find("MainContent/ScrollContent")->ActiveSelf()); // shown once the list is built
        Step(0.5);
        EXPECT_TRUE(screen->Find("MainContent/ScrollContent")->ActiveSelf());

        // For German this gives German, English, then the others in the manager's order. For
        // English the second entry is left out, so the name appears once.
        std::vector<std::string> expected { current };
        if (std::string(current) != "English")
            expected.push_back("English");
        for (const Locale& l : locale->locales)
            if (l.languageName != current && l.languageName != "English")
                expected.push_back(l.languageName);
        EXPECT_EQ(RowNames(*screen), expected);
        EXPECT_EQ(Ticked(*screen), std::vector<std::string> { current });
        // Every row names itself in its own language; only the last has no line under it.
        EXPECT_EQ(Rows(*screen)->Find("Japanese/Text-LangName")->GetComponent<Text>()->GetText(), "日本語");
        EXPECT_TRUE(Rows(*screen)->Find(expected.front() + "/imgLine")->ActiveSelf());
        EXPECT_FALSE(Rows(*screen)->Find(expected.back() + "/imgLine")->ActiveSelf());

        stack->OnBackButtonPressed(true);
        Step(0.5);
        // Start creates a new LocaleManager on each pass, so the old one has to go first.
        locale->Owner().Destroy();
        Frame();
    }
}

TEST_F(SelectLanguageTest, ATapSwitchesEveryOpenScreenInTheFrameTheLanguageArrives)
{
    Start("English");
    GameObject* below = stack->SpawnUIScreen("PausePopup");
    Step(0.5);
    GameObject* screen = Open();
    const auto order = RowNames(*screen);
    int changes = 0;
    Connection heard(LocaleManager::OnLocaleChangedEvent, [&](const Locale&) { ++changes; });

    Rows(*screen)->Find("Japanese")->GetComponent<Button>()->Press();
    // Checked straight after the press, before any frame runs: this setting does not wait for the
    // language to load.
    EXPECT_EQ(settings.Get(setting::SystemLanguageOnLaunch), 1);
    // Stops in the very frame in which the change is announced. One more frame here would hide a
    // screen that updates late.
    for (int i = 0; i < 30 && changes == 0; ++i) {
        locale->WaitForLoad();
        Frame();
    }
    ASSERT_EQ(changes, 1);
    // In that same frame: both screens' titles, and the tick; the rows keep their places.
    EXPECT_EQ(Title(*screen), "言語");
    EXPECT_EQ(below->Find("MainContent/txtTitle")->GetComponent<Text>()->GetText(), "一時停止中");
    EXPECT_EQ(Ticked(*screen), std::vector<std::string> { "Japanese" });
    EXPECT_EQ(RowNames(*screen), order);
    EXPECT_EQ(settings.Get(setting::CurrentLanguage), "Japanese");

    // The current language again: nothing to load.
    Step(0.6);
    // Pressing the ticked row must leave the count at 1, so the change event is not raised again.
    Rows(*screen)->Find("Japanese")->GetComponent<Button>()->Press();
    Step(0.6);
    EXPECT_EQ(changes, 1);
}

TEST_F(SelectLanguageTest, CloseButtonAndBackKeyCloseIt)
{
    Start("English");
    stack->SpawnUIScreen("PausePopup"); // the back key keeps the last screen open
    GameObject* screen = Open();
    screen->Find("MainContent/CloseButton")->GetComponent<Button>()->Press();
    // At 0.3 s the picker is still on top; the next step brings the total to 0.7 s, past the 0.5 s
    // delay.
    Step(0.3);
    EXPECT_EQ(stack->PeekScreenName(), SelectLanguage::kScreenName); // after 0.5 s
    Step(0.4);
    EXPECT_NE(stack->PeekScreenName(), SelectLanguage::kScreenName);
    EXPECT_EQ(audio.OneShots().back(), "close");

    Open();
    PressKey(Key::Back);
    Step(0.6);
    EXPECT_NE(stack->PeekScreenName(), SelectLanguage::kScreenName);
}

} // namespace
} // namespace tessivo::test
