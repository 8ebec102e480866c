/*
 * Checks when the input gate opens and closes, what the back key does to the screen stack, and
 * where pointer releases arrive. Each test drives the fixture's gate, stack or settings, then
 * reads the static InputController::canInput(), the top screen's name or the counters of a fake.
 * Step and Frame move time on, so the waits between calls are part of what is checked. A fake is
 * handed to provided before the action that should reach it.
 */
#include "ShellFixture.h"

#include "core/SettingKeys.h"
#include "shell/ButtonPair.h"

namespace tessivo::test {
namespace {

using InputControllerTest = ShellFixture;

TEST_F(InputControllerTest, ALaterBlockReplacesTheFirstOnRealTime)
{
    FakeOrientation orientation;
    provided.Provide<OrientationLock>(orientation);
    scene.GetClock().SetTimeScale(0); // game time paused: the block still ends
    gate->DisableInputForDelay(5);
    // After 0.1 s of the 5 s block the second call starts one of 0.5 s, so the gate opens at 0.1 +
    // 0.5 = 0.6 s. If the longer block won, it would still be shut.
    Step(0.1);
    gate->DisableInputForDelay(0.5f);
    Step(0.49);
    EXPECT_FALSE(InputController::canInput());
    Step(0.01);
    EXPECT_TRUE(InputController::canInput()) << "open at 0.6 s of real time";
    // Two locks but one unlock: the replaced block must not release the orientation on its own.
    EXPECT_EQ(orientation.calls, (std::vector<std::string> { "lock", "lock", "unlock" }));

    orientation.calls.clear();
    gate->DisableInputForDelay(0);
    EXPECT_TRUE(InputController::canInput()) << "a zero block is over before the call returns";
    EXPECT_EQ(orientation.calls, (std::vector<std::string> { "lock", "unlock" }));
}

TEST_F(InputControllerTest, PlainDisableCancelsThePendingUnblock)
{
    gate->DisableInputForDelay(0.2f);
    gate->DisableInput(false);
    // One second is well past the 0.2 s delay, so an unblock that survived the plain disable would
    // have opened the gate by now.
    Step(1);
    EXPECT_FALSE(InputController::canInput());
    gate->EnableInput(false);
    EXPECT_TRUE(InputController::canInput());

    InputController::isLoading = true;
    EXPECT_FALSE(InputController::canInput()) << "the sync overlay closes the gate on its own";
}

TEST_F(InputControllerTest, TimedBlockEndsAlsoWhenTheGateObjectIsInactive)
{
    FakeOrientation orientation;
    provided.Provide<OrientationLock>(orientation);
    // First the object is inactive before the call, then it goes inactive just after it. Both
    // blocks must end at 0.45 + 0.05 = 0.5 s.
    for (bool inactiveFromTheStart : { true, false }) {
        SCOPED_TRACE(inactiveFromTheStart);
        orientation.calls.clear();
        gate->Owner().SetActive(!inactiveFromTheStart);
        gate->DisableInputForDelay(0.5f);
        gate->Owner().SetActive(false); // its routine, if any, is gone now
        Step(0.45);
        EXPECT_FALSE(InputController::canInput());
        Step(0.05);
        EXPECT_TRUE(InputController::canInput());
        EXPECT_EQ(orientation.calls, (std::vector<std::string> { "lock", "unlock" }));
    }
}

TEST_F(InputControllerTest, BackKeyByTopScreen)
{
    stack->SpawnUIScreen("MainMenu", false, true);
    PressKey(Key::Escape);
    EXPECT_EQ(stack->PeekScreenName(), "QuitGamePopup") << "the menu asks before leaving";
    EXPECT_TRUE(InputController::canInput()) << "and blocks nothing";

    std::vector<std::string> closes; // the top each close event sees
    // The listener reads the top during the event, so "QuitGamePopup -> MainMenu" shows that the
    // popup has left the stack before the event goes out.
    Connection listener(StackManager::OnScreenStatusChangedEvent, [&](bool opened, const std::string& name) {
        if (!opened)
            closes.push_back(name + " -> " + stack->PeekScreenName());
    });
    PressKey(Key::Escape);
    EXPECT_EQ(stack->PeekScreenName(), "MainMenu");
    EXPECT_EQ(closes, (std::vector<std::string> { "QuitGamePopup -> MainMenu" }));
    stack->SpawnUIScreen("CommonPopup", false, true);
    stack->SpawnUIScreen("CommonPopup", false, true);
    // Waits out the limit from the previous Escape. Of the three screens the first press then
    // closes one, the press 0.2 s later is dropped, and Back, 0.5 s after the accepted press,
    // closes the second popup.
    Step(0.5);
    PressKey(Key::Escape);
    Step(0.2);
    PressKey(Key::Escape);
    EXPECT_EQ(stack->GameWindowStack().size(), 2u) << "a second back key within 0.5 s is dropped";
    Step(0.3);
    PressKey(Key::Back);
    EXPECT_EQ(stack->PeekScreenName(), "MainMenu");

    // Without this wait the Escape could be dropped for coming too soon, and the check would say
    // nothing about the popup.
    Step(0.5);
    stack->SpawnUIScreen("GDPRPopup", false, true);
    PressKey(Key::Escape);
    EXPECT_EQ(stack->PeekScreenName(), "GDPRPopup") << "consent cannot be dismissed";
}

TEST_F(InputControllerTest, BackKeyKeepsTheLastScreenOpen)
{
    stack->SpawnUIScreen("CommonPopup", false, true);
    PressKey(Key::Escape);
    Step(0.6);
    EXPECT_EQ(stack->GameWindowStack().size(), 1u);
    EXPECT_EQ(stack->PeekScreenName(), "CommonPopup") << "closing it would leave an empty window";
}

TEST_F(InputControllerTest, ReleasesReachTheTutorialAndTheTooltips)
{
    FakeTutorial tutorial;
    FakeGameplay game;
    provided.Provide<TapOnScreenTarget>(tutorial).Provide<GameplayLink>(game);
    Input::FeedPointer(PointerAction::Down, 0, { 10, 10 });
    Frame();
    EXPECT_EQ(tutorial.taps, 0) << "a press is not a release";
    Input::FeedPointer(PointerAction::Up, 0, { 10, 10 });
    Frame();
    EXPECT_EQ(tutorial.taps, 1);
    EXPECT_EQ(game.toolTipCalls, 0) << "no tooltip is showing";

    settings.Set(setting::ToolTipActive, 1);
    Input::FeedPointer(PointerAction::Down, 0, { 10, 10 });
    Frame();
    Input::FeedPointer(PointerAction::Up, 0, { 10, 10 });
    Frame();
    EXPECT_EQ(game.toolTipCalls, 1);
}

// The close button of a popup, as every screen writes its button pair.
class ClosePopup : public Component {
public:
    void OnCloseButtonPressed()
    {
        ButtonPair::Press(*this, "OnCloseButton", [] { StackManager::Instance()->OnBackButtonPressed(true); }, 0.5f, ButtonPair::Sound::Close);
    }
};

TEST_F(InputControllerTest, CloseButtonTappedTwiceClosesOneScreen)
{
    MakeAudioController();
    stack->SpawnUIScreen("MainMenu", false, true);
    stack->SpawnUIScreen("CommonPopup", false, true);
    GameObject* top = stack->SpawnUIScreen("CommonPopup", false, true);
    auto* button = top->AddComponent<ClosePopup>();
    Step(0.5);
    button->OnCloseButtonPressed();
    // If this second tap counted, only MainMenu would be left and the size would be 1.
    Step(0.2);
    button->OnCloseButtonPressed();
    Step(1);
    EXPECT_EQ(stack->GameWindowStack().size(), 2u);
    EXPECT_EQ(audio.CountOneShots("close"), 1);
}

} // namespace
} // namespace tessivo::test
