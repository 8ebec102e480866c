/*
 * Opens the small shared popups on a real screen stack and checks their texts, their buttons and
 * what remains on the stack afterwards. A popup is spawned by name, given its public fields, and
 * then run for a frame so that it can act on them. Closing takes scene time, so tests that close a
 * screen step 0.6 s before they look at the stack or open the next one.
 */
#include "MenuFixture.h"

#include "core/SettingKeys.h"
#include "engine/ui/Image.h"
#include "shell/ConnectionLostPopup.h"
#include "shell/LevelDownloadingPopup.h"
#include "shell/MoreLevelsSoonPopup.h"

namespace tessivo::test {
namespace {

class CommonPopupsTest : public MenuFixture {
protected:
    // A failed spawn comes back as null, which lets a test stop at its own assertion with a clear
    // message. T has to be a component on the root object of the screen, since children are not
    // searched.
    template <typename T>
    T* Open(const std::string& name)
    {
        GameObject* screen = stack->SpawnUIScreen(name, false, true);
        return screen ? screen->GetComponent<T>() : nullptr;
    }
    // Reads from whichever screen is on top at the time of the call. The path must exist and carry
    // a Text, as nothing here is checked for null.
    std::string TextOf(const std::string& path) { return stack->PeekScreen()->Find(path)->GetComponent<Text>()->GetText(); }
};

TEST_F(CommonPopupsTest, ConnectionLostTextsFollowWhatWasAskedFor)
{
    struct Case {
        bool downloading, microphone;
        const char* title;
        const char* message;
    };
    // Downloading outranks the microphone: with both flags set, the first row still expects the
    // download text. The general title appears only when neither flag is set.
    const Case cases[] = {
        { true, true, "No internet", "Connect to the internet to download new levels." },
        { true, false, "No internet", "Connect to the internet to download new levels." },
        { false, true, "No internet", "Connect to the internet to use this power." },
        { false, false, "Connection lost", "Please check your internet connection and try again." },
    };
    for (const Case& c : cases) {
        auto* popup = Open<ConnectionLostPopup>("ConnectionLostPopup");
        ASSERT_NE(popup, nullptr);
        // The flags arrive after the spawn but before the first frame, so the popup may not settle
        // its texts while it is being spawned.
        popup->isForDownloading = c.downloading;
        popup->isMicPower = c.microphone;
        Frame();
        EXPECT_EQ(TextOf("MainContent/txtTitle"), c.title);
        EXPECT_EQ(TextOf("MainContent/txtMessage"), c.message);
        stack->OnBackButtonPressed(true);
        Step(0.6);
    }
}

TEST_F(CommonPopupsTest, ButtonsTakeNoTapWhileTheGateIsClosed)
{
    Open<ConnectionLostPopup>("ConnectionLostPopup");
    Frame();
    // The gate is shut for 1 s. The first tap falls at once and is lost, and after 0.6 s the popup
    // is still there; at 1.1 s the gate is open again and a tap counts.
    gate->DisableInputForDelay(1);
    TapOnTop("MainContent/btnOk");
    Step(0.6);
    EXPECT_EQ(stack->PeekScreenName(), "ConnectionLostPopup");
    Step(0.5);
    TapOnTop("MainContent/btnOk");
    TapOnTop("MainContent/btnOk"); // the second within the block: dropped
    Step(0.6);
    EXPECT_TRUE(StackNames().empty()) << "one tap, one screen closed";
}

// Home goes back screen by screen; it stops where a step makes no way, so it
// ends even with no home screen on the stack (a game opens its pause screen
// instead of closing) or a screen that refuses to close.
TEST_F(CommonPopupsTest, HomeGoesBackUntilTheMenuAndAlwaysStops)
{
    struct Case {
        const char* what;
        std::vector<std::string> below; // under the popup, bottom first; "MainMenu" is the home screen
        bool vetoTop = false;           // the screen right under the popup refuses to close
        std::vector<std::string> after;
    };
    const Case cases[] = {
        { "over the menu and two popups", { "MainMenu", "SettingsPopup", "CoinShopPopup" }, false, { "MainMenu" } },
        { "in a game without the menu", { "Gameplay" }, false, { "Gameplay", "PausePopup" } },
        { "under a screen that refuses", { "MainMenu", "HelpInfoPopup" }, true, { "MainMenu", "HelpInfoPopup" } },
        { "on an empty stack below", {}, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : c.below) {
            // The home screen comes from the fixture's own maker and is not spawned by name again
            // below. The help popup is made ahead of its spawn so that the refusing component is
            // already on it when it joins the stack.
            if (name == "MainMenu")
                MakeMenu();
            else if (name == "HelpInfoPopup")
                Prespawn(name, false)->AddComponent<FakeVeto>();
            if (name != "MainMenu")
                stack->SpawnUIScreen(name, false, true);
            Frame();
        }
        auto* popup = Open<ConnectionLostPopup>("ConnectionLostPopup");
        Frame();
        popup->OnClassicModesButton();
        EXPECT_EQ(StackNames(), c.after);

        // Whatever the case left behind is popped and destroyed directly, without the back button,
        // because a refusing screen would otherwise keep this loop from ending.
        while (!stack->GameWindowStack().empty()) // the next case starts afresh
            stack->PopScreeen()->Destroy();
        menuObject = nullptr; // gone with the stack
        // Popping the stack may leave a help popup in the scene. One found by name here would
        // carry its refusal into a later case, so it goes too.
        if (GameObject* help = scene.FindByName("HelpInfoPopup", true))
            help->Destroy();
        Frame();
    }
}

TEST_F(CommonPopupsTest, MoreLevelsSoonShowsTheLogoOfTheStoredLanguage)
{
    struct Case {
        const char* language; // stored, or null
        const char* logo;
    };
    // Thai is a stored language without an image in the list, which has to end at the English logo
    // just as no stored language does.
    const Case cases[] = { { "French", "logo_French" }, { "Thai", "logo_English" }, { nullptr, "logo_English" } };
    for (const Case& c : cases) {
        // The null row deletes the key, since otherwise the Thai value of the row before would
        // still be stored and the missing-key path would go untested.
        if (c.language)
            settings.Set(setting::CurrentLanguage, c.language);
        else
            settings.Delete(setting::CurrentLanguage);
        GameObject* screen = stack->SpawnUIScreen("MoreLevelsSoonPopup", false, true);
        auto* popup = screen->GetComponent<MoreLevelsSoonPopup>();
        // The logo is chosen when the screen becomes active. Turning it off, filling the list and
        // turning it on again makes that choice happen with these two names in place.
        screen->SetActive(false);
        popup->gameLogoImages = { "logo_English", "logo_French" };
        screen->SetActive(true);
        EXPECT_EQ(screen->Find("MainContent/Logo")->GetComponent<Image>()->Sprite(), c.logo) << (c.language ? c.language : "none");
        stack->OnBackButtonPressed(true);
        Step(0.6);
    }
}

TEST_F(CommonPopupsTest, LevelDownloadingOffersTheConnectionTextOfflineAndOnlyLiftsTheBlock)
{
    auto* popup = Open<LevelDownloadingPopup>("LevelDownloadingPopup");
    Frame();
    EXPECT_EQ(TextOf("MainContent/txtMessage"), "Please check your internet connection and try again.") << "offline on the desktop";
    gate->DisableInput(true);
    // The handler is called directly because a tap would be dropped while input is disabled. It
    // has to open input even though it finds no screen to return to, or the player would be stuck
    // on this popup.
    popup->OnMultiplayerButton();
    EXPECT_TRUE(InputController::canInput());
    EXPECT_EQ(stack->PeekScreenName(), "LevelDownloadingPopup") << "no game-over screen to go back to";
}

} // namespace
} // namespace tessivo::test
