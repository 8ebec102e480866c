/*
 * Checks how the stack manager opens, closes and hides screens, and what a back press does in each
 * state. Screens come from two sources that behave differently on close: those built from a
 * template are destroyed, while those placed in the scene beforehand are only hidden. A listener
 * records each status event together with the stack's top at that moment, so the tests can check
 * the order of event and stack change as well as the final stack. Destruction shows only after a
 * further frame, which is why many checks follow a Frame or Step.
 */
#include "ShellFixture.h"

#include "core/LogCapture.h"
#include "core/SettingKeys.h"

#include "core/Log.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "shell/CommonPopup.h"
#include "shell/ScaleGameObjectAnim.h"

namespace tessivo::test {
namespace {

// One status event as the listener saw it. The top is sampled inside the callback, because reading
// it afterwards could not tell whether the event came before or after the stack changed. The
// defaulted comparison lets whole sequences be compared at once.
struct StatusEvent {
    bool opened;
    std::string name;
    std::string topDuringEvent;
    bool operator==(const StatusEvent&) const = default;
};

class StackManagerTest : public ShellFixture {
protected:
    StackManagerTest()
    {
        m_listener = Connection(StackManager::OnScreenStatusChangedEvent, [this](bool opened, const std::string& name) {
            events.push_back({ opened, name, stack->PeekScreenName() });
        });
    }

    // Opens the menu as the bottom screen and forgets the events so far, so that a test sees only
    // what its own steps raise.
    GameObject* OpenMenu()
    {
        GameObject* menu = stack->SpawnUIScreen("MainMenu", false, true);
        events.clear();
        return menu;
    }
    // The screen must carry a raycaster, as there is no null check. Template screens do; Prespawn
    // adds none.
    bool Receives(GameObject* screen) const { return screen->GetComponent<GraphicRaycaster>()->Enabled(); }

    std::vector<StatusEvent> events;

private:
    // Declared last, so it is destroyed before the events and before the base fixture's stack and
    // scene, all of which its callback uses.
    Connection m_listener;
};

TEST_F(StackManagerTest, OpenEventSeesThePreviousTopAndCloseEventTheNewOne)
{
    GameObject* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Parent(), canvas);

    Ref<GameObject> popup = stack->SpawnUIScreen("QuitGamePopup", false, true);
    ASSERT_TRUE(popup);
    // The open event is raised before the push, so the top is still the menu. The close event
    // below comes after the pop and sees the menu too.
    EXPECT_EQ(events, (std::vector<StatusEvent> { { true, "QuitGamePopup", "MainMenu" } }));
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu", "QuitGamePopup" }));
    EXPECT_TRUE(menu->ActiveSelf()) << "a template screen never hides the one below";

    events.clear();
    stack->OnBackButtonPressed(true);
    EXPECT_EQ(events, (std::vector<StatusEvent> { { false, "QuitGamePopup", "MainMenu" } }));
    Frame();
    EXPECT_FALSE(popup) << "a closed template screen is destroyed";
}

TEST_F(StackManagerTest, UnknownScreenYieldsNoneAndLeavesEverythingAlone)
{
    OpenMenu();
    LogCapture log;
    EXPECT_EQ(stack->SpawnUIScreen("NoSuchScreen", false, true), nullptr);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu" }));
    // The failure has to be traceable: the warning names the screen that was asked for.
    EXPECT_TRUE(log.Contains("NoSuchScreen", LogLevel::Warning));
}

TEST_F(StackManagerTest, OnlyTheTopAndTheMenuTakeTaps)
{
    GameObject* menu = OpenMenu();
    GameObject* first = stack->SpawnUIScreen("CommonPopup", false, true);
    GameObject* second = stack->SpawnUIScreen("CommonPopup", false, true);
    ASSERT_NE(first, second) << "each open of a template is a new instance";
    EXPECT_TRUE(stack->isPopupOpen("MainMenu")) << "found below the top";
    // The menu is the exception to the rule that a covered screen goes deaf: it still takes taps
    // with two popups above it, while the first popup does not.
    EXPECT_TRUE(Receives(menu));
    EXPECT_FALSE(Receives(first));
    EXPECT_TRUE(Receives(second));

    stack->OnBackButtonPressed(true);
    EXPECT_TRUE(Receives(first)) << "the new top takes taps again after a close";
}

// An overlay (the tutorial's panel) lets the screen below it play on, also
// once a popup that covered both has closed again.
TEST_F(StackManagerTest, TheScreenUnderAnOverlayKeepsItsTaps)
{
    OpenMenu();
    GameObject* below = stack->SpawnUIScreen("CommonPopup", false, true);
    GameObject* overlay = stack->SpawnUIScreen("SliderHelpInfoPopup", false, true);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(Receives(below));
    EXPECT_TRUE(Receives(overlay));
    GameObject* over = stack->SpawnUIScreen("QuitGamePopup", false, true);
    EXPECT_FALSE(Receives(below));
    EXPECT_FALSE(Receives(overlay));
    EXPECT_TRUE(Receives(over));
    // This close has to switch two screens back on, the overlay that is now on top and the one
    // beneath it.
    stack->OnBackButtonPressed(true);
    EXPECT_TRUE(Receives(below));
    EXPECT_TRUE(Receives(overlay));
}

TEST_F(StackManagerTest, BackOnAnEmptyStackOnlyBlocksInput)
{
    stack->OnBackButtonPressed(true);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(InputController::canInput());
    // The press blocks input even with nothing to close, and the block has to run out by itself
    // within these 30 frames.
    Step(0.5);
    EXPECT_TRUE(InputController::canInput());
}

TEST_F(StackManagerTest, PrespawnedFullScreenHidesTheTopAndGivesItBackOnClose)
{
    GameObject* menu = OpenMenu();
    GameObject* shop = Prespawn("ShopScreen", true);
    // The prespawned object itself comes back, with no instance made from a template.
    EXPECT_EQ(stack->SpawnUIScreen("ShopScreen", false, true), shop);
    EXPECT_TRUE(shop->ActiveSelf());
    EXPECT_FALSE(menu->ActiveSelf());

    // Opening it again while it is in the stack neither hides nor pushes anything.
    stack->SpawnUIScreen("ShopScreen", false, true);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu", "ShopScreen" }));

    events.clear();
    stack->OnBackButtonPressed(true);
    Frame();
    EXPECT_FALSE(shop->ActiveSelf()) << "hidden, never destroyed";
    EXPECT_TRUE(menu->ActiveSelf()) << "the very menu below comes back";
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu" }));
    int menus = 0;
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i)
        menus += canvas->Child(i)->Name() == "MainMenu" && !canvas->Child(i)->IsDestroying();
    EXPECT_EQ(menus, 1) << "no second copy of the template below";
    // The shop is already off the stack when either event is raised. The menu's return is
    // announced first, as an opening, and the shop's close second.
    EXPECT_EQ(events, (std::vector<StatusEvent> { { true, "MainMenu", "MainMenu" }, { false, "ShopScreen", "MainMenu" } }));
}

TEST_F(StackManagerTest, ClosingAPrespawnedScreenWithAContentPanelKeepsIt)
{
    OpenMenu();
    GameObject* popup = Prespawn("RatePopup", false);
    GameObject* panel = scene.CreateObject("MainContent", popup);
    RectOf(*panel);
    // With this component on the content panel the popup closes through a shrink tween, so the
    // close takes time instead of hiding the popup at once.
    panel->AddComponent<ScaleGameObjectAnim>();
    Ref<GameObject> popupRef = popup;

    stack->SpawnUIScreen("RatePopup", false, true);
    Step(0.5);
    stack->OnBackButtonPressed(true);
    Step(0.5);
    ASSERT_TRUE(popupRef) << "the shrink tween must not destroy a prespawned screen";
    EXPECT_FALSE(popup->ActiveSelf());

    // The same panel is used again, so opening must bring back the scale that the shrink took
    // away.
    stack->SpawnUIScreen("RatePopup", false, true);
    Step(0.5);
    EXPECT_EQ(RectOf(*panel).LocalScale(), (Vec3 { 1, 1, 1 })) << "it opens as good as new";
}

TEST_F(StackManagerTest, BackVetoKeepsOrClosesTheAskedScreens)
{
    OpenMenu();
    struct Case {
        const char* name;
        bool allow;
        bool closes;
    } cases[] = { { "HelpInfoPopup", false, false }, { "SliderHelpInfoPopup", true, true }, { "PersonalizeOfferAccept", false, false },
        { "SomeOtherPopup", false, true } /* not in the table: never asked */ };
    // Each popup gets a veto component, including the one whose veto is never consulted:
    // SomeOtherPopup refuses and still closes.
    for (const Case& c : cases) {
        GameObject* popup = Prespawn(c.name, false);
        auto* veto = popup->AddComponent<FakeVeto>();
        veto->allow = c.allow;
        stack->SpawnUIScreen(c.name, false, true);
        events.clear();
        stack->OnBackButtonPressed(true);
        EXPECT_EQ(stack->PeekScreenName() == "MainMenu", c.closes) << c.name;
        EXPECT_EQ(events.size(), c.closes ? 1u : 0u) << c.name << ": a refusal raises nothing";
        // A refused popup is still on the stack and would sit under the next case. The loop relies
        // on the menu being at the bottom, since its name is what ends it.
        while (stack->PeekScreenName() != "MainMenu")
            stack->PopScreeen();
    }
}

// A help whose veto ends the mode it explains, and that mode closes the help through the stack.
class SelfClosingVeto : public Component, public BackVeto {
public:
    bool asked = false;
    bool OnBackButton() override
    {
        // The flag is set before the nested press, so if that press asks this veto again it simply
        // agrees. Without it the two calls would recurse without end. The outer call then also
        // returns true, for a screen that has already left the stack.
        if (!std::exchange(asked, true))
            StackManager::Instance()->OnBackButtonPressed(true);
        return true;
    }
};

// A popup whose veto opens another screen over itself and lets itself go.
class OpeningVeto : public Component, public BackVeto {
public:
    bool OnBackButton() override
    {
        // By the time this veto agrees, the top is the new screen and no longer the one that was
        // asked, so a close that just took the top would remove the wrong one.
        StackManager::Instance()->SpawnUIScreen("QuitGamePopup", false, true);
        return true;
    }
};

TEST_F(StackManagerTest, BackClosesOnlyTheAskedScreenWhateverItsVetoDoes)
{
    OpenMenu();
    // The witness: if the outer press closed one more screen after the help had closed itself,
    // this popup would be the one to go.
    GameObject* below = Prespawn("CoinShopPopup", false);
    stack->SpawnUIScreen("CoinShopPopup", false, true);

    Prespawn("SliderHelpInfoPopup", false)->AddComponent<SelfClosingVeto>();
    stack->SpawnUIScreen("SliderHelpInfoPopup", false, true);
    events.clear();
    stack->OnBackButtonPressed(true);
    EXPECT_EQ(stack->PeekScreen(), below) << "the help closed itself; nothing more goes";
    EXPECT_EQ(events, (std::vector<StatusEvent> { { false, "SliderHelpInfoPopup", "CoinShopPopup" } }));

    GameObject* asked = Prespawn("HelpInfoPopup", false);
    asked->AddComponent<OpeningVeto>();
    // Prespawned so that the screen the veto opens is a known object to compare with.
    GameObject* quit = Prespawn("QuitGamePopup", false);
    stack->SpawnUIScreen("HelpInfoPopup", false, true);
    stack->OnBackButtonPressed(true);
    // The menu, the coin shop and the quit popup remain; the asked screen was taken out from
    // between the last two. The assertion also guards the index below.
    ASSERT_EQ(stack->GameWindowStack().size(), 3u);
    EXPECT_EQ(stack->GameWindowStack()[1].Get(), below);
    EXPECT_EQ(stack->PeekScreen(), quit) << "the screen its veto opened stays on top";
    EXPECT_FALSE(asked->ActiveSelf());
}

TEST_F(StackManagerTest, UpdateNoticeMayBeLeftUnlessTheUpdateIsRequired)
{
    OpenMenu();
    Prespawn("InappUpdatePopup", false);
    // A stored 0 and a missing key mean different things here: with 0 stored the back press leaves
    // the notice open, and once the key is deleted it closes. Reading the setting with a default
    // of 0 would merge the two.
    settings.Set(setting::GoogleUpdateAppAccess, 0);
    stack->SpawnUIScreen("InappUpdatePopup", false, true);
    stack->OnBackButtonPressed(true);
    EXPECT_EQ(stack->PeekScreenName(), "InappUpdatePopup");
    settings.Delete(setting::GoogleUpdateAppAccess);
    stack->OnBackButtonPressed(true);
    EXPECT_EQ(stack->PeekScreenName(), "MainMenu");
}

TEST_F(StackManagerTest, GameScreenBackActionFollowsTheGameState)
{
    struct Case {
        const char* label;
        bool hasController, levelCompleted, homePressed, gameInput;
        std::vector<std::string> stackAfter;
        int stopBarCalls;
    } cases[] = {
        { "running game", true, false, false, true, { "Gameplay", "PausePopup" }, 1 },
        { "input held by the game", true, false, false, false, { "Gameplay" }, 0 },
        { "game over", true, true, false, true, { "MainMenu" }, 0 },
        { "home pressed", true, false, true, true, { "MainMenu" }, 0 },
        { "no game controller", false, false, false, true, { "Gameplay", "PausePopup" }, 0 },
    };
    // The game screen is alone on the stack in each case, with no menu beneath, so where MainMenu
    // is expected the back press has to open it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeGameplay game;
        game.levelCompleted = c.levelCompleted;
        game.homePressed = c.homePressed;
        game.gameInput = c.gameInput;
        // Declared after the game, so it is destroyed first and the link is withdrawn before the
        // object it points to goes. When nothing is provided the pause popup still opens, but
        // there is no bar to stop.
        Locator::Scope controller;
        if (c.hasController)
            controller.Provide<GameplayLink>(game);
        Ref<GameObject> gameScreen = stack->SpawnUIScreen("Gameplay", false, true);
        events.clear();
        stack->OnBackButtonPressed(true);
        EXPECT_EQ(StackNames(), c.stackAfter);
        // The event names Gameplay as closed even when that screen stays, as with held input,
        // where Gameplay is also the top during the event.
        EXPECT_EQ(events.back(), (StatusEvent { false, "Gameplay", c.stackAfter.back() })) << "the close event is raised whatever the routing did";
        EXPECT_EQ(game.stopBarCalls, c.stopBarCalls);
        Frame();
        // The game screen lives on exactly in the cases where it is still at the bottom of the
        // stack.
        EXPECT_EQ(static_cast<bool>(gameScreen), c.stackAfter.front() == "Gameplay");

        // Popping only takes a screen off the stack, so the test destroys it as well, and the next
        // case starts with an empty stack.
        while (GameObject* top = stack->PopScreeen())
            top->Destroy();
        Frame();
    }
}

TEST_F(StackManagerTest, GameOverBackReturnsToTheMenu)
{
    FakeGameplay game;
    provided.Provide<GameplayLink>(game);
    Ref<GameObject> gameScreen = stack->SpawnUIScreen("Gameplay", false, true);
    Ref<GameObject> gameOver = stack->SpawnUIScreen("LevelCompletedPopup", false, true);
    // Set only after both screens are open. One back press then has to remove both and leave a
    // menu that was not on the stack before.
    game.levelCompleted = true;

    stack->OnBackButtonPressed(true);
    Frame();
    EXPECT_FALSE(gameOver);
    EXPECT_FALSE(gameScreen);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "MainMenu" }));

    // With the home button pressed only the game-over screen goes: the pause screen's home path closes the rest.
    gameScreen = stack->SpawnUIScreen("Gameplay", false, true);
    gameOver = stack->SpawnUIScreen("LevelCompletedPopup", false, true);
    // The level still counts as completed from the first half, so this shows that the home flag
    // wins: the stack goes from menu, game, game over to menu, game.
    game.homePressed = true;
    stack->OnBackButtonPressed(true);
    Frame();
    EXPECT_FALSE(gameOver);
    EXPECT_TRUE(gameScreen);
    EXPECT_EQ(stack->PeekScreenName(), "Gameplay");
}

TEST_F(StackManagerTest, OpeningALargeScreenReleasesUnusedAssets)
{
    OpenMenu();
    // Puts an entry in the cache by hand, so the checks for more than zero do not depend on what
    // opening a screen happens to cache.
    resources.LoadText("templates/PausePopup");
    stack->SpawnUIScreen("PausePopup", false, true);
    EXPECT_GT(resources.CachedCount(), 0u) << "an ordinary popup releases nothing";
    stack->OnBackButtonPressed(true);
    EXPECT_GT(resources.CachedCount(), 0u) << "nor does a close";
    stack->SpawnUIScreen("Gameplay", false, true);
    EXPECT_EQ(resources.CachedCount(), 0u);
}

TEST_F(StackManagerTest, ShowMessageHandsItsTextIdsToThePopup)
{
    OpenMenu();
    stack->ShowMessage("txt_connectionLost", "txt_connectionLostDesc", true);
    GameObject* popup = stack->PeekScreen();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Name(), "CommonPopup");
    auto* message = popup->GetComponent<CommonPopup>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->titleID(), "txt_connectionLost");
    EXPECT_EQ(message->messageID(), "txt_connectionLostDesc");
    // In this fixture the label shows the id itself, which proves that the id got as far as the
    // text.
    EXPECT_EQ(popup->FindInDescendants("txtMessage")->GetComponent<Text>()->GetText(), "txt_connectionLostDesc");
    // The popup must be the canvas's last child, after the menu that was there before it.
    EXPECT_EQ(popup->SiblingIndex(), static_cast<int>(canvas->ChildCount()) - 1);
}

TEST_F(StackManagerTest, QuitSendsTheAppToTheBackgroundAfterTheDelay)
{
    stack->QuitGame(0.5f);
    // 27 frames, 3 short of the half second; the 6 after them carry the clock past it.
    Step(0.45);
    EXPECT_EQ(services.backgroundRequests, 0);
    Step(0.1);
    EXPECT_EQ(services.backgroundRequests, 1);
    EXPECT_EQ(services.quitRequests, 0) << "the process keeps running";
}

TEST_F(StackManagerTest, ClosingWithoutRoutingDisposesOfThePoppedTemplate)
{
    OpenMenu();
    Ref<GameObject> popup = stack->SpawnUIScreen("CommonPopup", false, true);
    // Closes the top without the back button's routing. The popped popup is then reachable from
    // nowhere in the stack, so this call has to destroy it too.
    stack->DeSpawnUIScreen();
    Frame();
    EXPECT_FALSE(popup) << "out of the stack, nobody else could ever close it";
    EXPECT_EQ(events.back(), (StatusEvent { false, "CommonPopup", "MainMenu" }));
}

TEST_F(StackManagerTest, ASecondStackManagerRemovesItself)
{
    // The fixture's manager is already in place, so the later one has to go, its whole object with
    // it, and the instance must not change hands.
    Ref<GameObject> copy = scene.CreateObject("Copy");
    copy->AddComponent<StackManager>();
    Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(StackManager::Instance(), stack);
}

} // namespace
} // namespace tessivo::test

namespace tessivo::test {
namespace {

// A screen is its template: every one in the folder opens through the stack
// with nothing else written for it.
TEST_F(StackManagerTest, PlaceholderScreensLoadCleanly)
{
    // Nothing is closed between rounds, so each screen opens on top of all those before it.
    for (const std::string& name : resources.List("templates", ".xml")) {
        if (BuiltElsewhere(name))
            continue;
        // A fresh capture for each template, so that a stray line is reported under the name of
        // the screen that caused it. A captured line of any level counts as a failure.
        LogCapture log;
        GameObject* screen = stack->SpawnUIScreen(name, false, true);
        ASSERT_NE(screen, nullptr) << name;
        EXPECT_NE(screen->GetComponent<GraphicRaycaster>(), nullptr) << name << " takes taps on its own canvas";
        for (auto& line : log.Lines())
            ADD_FAILURE() << name << ": " << line.text;
    }
    LogCapture log;
    // The resolution pause screen has its own loading call, so it is checked apart from the loop,
    // with a capture of its own.
    EXPECT_NE(stack->LoadResolutionPauseScreen(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace tessivo::test
