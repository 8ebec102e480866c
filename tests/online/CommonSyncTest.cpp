/*
 * Drives the wait overlay through frames of a test scene and checks what a player would notice:
 * whether taps and the back key get through, how the overlay is ordered over the screens, and when
 * it goes away. The fixture first opens two screens and waits out the stack's input block, so a
 * back press that changes nothing later points to the overlay. Each check reads the scene object,
 * the manager's flag and the static input state together, since these must change as one.
 */
#include "SyncScene.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Screen.h"
#include "platform/driver/DumpRegistry.h"
#include "shell/OrientationLock.h"

namespace tessivo::test {
namespace {

// Keeps the order of the calls alone; the bool arguments are dropped, so no test here depends on
// them.
class RecordingOrientation : public OrientationLock {
public:
    std::vector<std::string> calls;
    void LockOrientation(bool) override { calls.push_back("lock"); }
    void UnlockOrientation(bool) override { calls.push_back("unlock"); }
};

// The wait overlay over two screens of the stack, with the pointer events of the real UI.
class CommonSyncTest : public ::testing::Test {
protected:
    CommonSyncTest()
    {
        provided.Provide<Settings>(settings).Provide<Config>(config).Provide<OrientationLock>(orientation);
        Screen::SetSize(720, 1280);
        world.canvas->AddComponent<GraphicRaycaster>();
        events = world.scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
        // "Above" is spawned last and so ends on top; a back press that gets through uncovers
        // "Below".
        for (const char* name : { "Below", "Above" }) {
            GameObject* screen = world.scene.CreateObject(name, world.canvas);
            RectOf(*screen).SetAnchors({ 0, 0 }, { 1, 1 });
            RectOf(*screen).SetSizeDelta({ 0, 0 });
            screen->SetActive(false);
            world.stack->AddPrespawnedScreen(*screen, true);
            world.stack->SpawnUIScreen(name, false, true);
            world.Step(0.6); // past the stack's own input block
        }
        // Forgets whatever set-up recorded, so a test can compare the whole list with its own
        // calls.
        orientation.calls.clear();
    }
    ~CommonSyncTest() override { Screen::Reset(); }

    bool Shown() const
    {
        GameObject* overlay = world.manager->CommonSync();
        return overlay && overlay->ActiveInHierarchy() && world.manager->CommonSyncShown() && InputController::isLoading;
    }
    // Stricter than the negation of Shown(): an overlay only half taken down fails both. One that
    // does not exist counts as hidden.
    bool Hidden() const
    {
        GameObject* overlay = world.manager->CommonSync();
        return (!overlay || !overlay->ActiveSelf()) && !world.manager->CommonSyncShown() && !InputController::isLoading &&
               InputController::canInput();
    }
    void PressBack()
    {
        Input::FeedKey(Key::Escape, true);
        world.Frame();
        Input::FeedKey(Key::Escape, false);
        world.Step(0.6);
    }

    Locator::Scope provided;
    Settings settings;
    Config config;
    RecordingOrientation orientation;
    // Initialised from members declared above it, so it must stay below them; it is also destroyed
    // before them.
    SyncScene world { provided, settings, config };
    EventSystem* events = nullptr;
};

TEST_F(CommonSyncTest, WithoutAutoHideItBlocksTapsAndTheBackKeyUntilHidden)
{
    world.manager->EnableCommonSyncWithLayer(false, 45);
    ASSERT_TRUE(Shown());
    GameObject* overlay = world.manager->CommonSync();
    EXPECT_EQ(overlay->Parent(), world.canvas);
    EXPECT_EQ(overlay->SiblingIndex(), int(world.canvas->ChildCount()) - 1) << "drawn over every screen under the canvas";
    EXPECT_EQ(overlay->GetComponent<Canvas>()->SortingOrder(), DataBaseManager::kUiLayerSortingOrder);
    EXPECT_FALSE(InputController::canInput());
    EXPECT_EQ(orientation.calls, (std::vector<std::string> { "lock" }));

    world.Step(120); // the 45 of the call is no limit of its own
    EXPECT_TRUE(Shown());
    // The middle of the 720 by 1280 screen.
    GameObject* hit = events->RaycastTop({ 360, 640 });
    EXPECT_TRUE(hit && hit->IsChildOf(*overlay)) << "a tap lands on the overlay, not on the screen below";
    PressBack();
    EXPECT_EQ(world.stack->PeekScreenName(), "Above") << "the back key closed a screen under the overlay";

    nlohmann::json dump = DumpRegistry::Call("CommonSync");
    // Compares the whole object, so a field added to the dump fails here too.
    EXPECT_EQ(dump, (nlohmann::json { { "shown", true }, { "autoHide", false }, { "isLoading", true },
                                      { "sortingOrder", DataBaseManager::kUiLayerSortingOrder } }));

    world.manager->DisableCommonSync(false);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(orientation.calls, (std::vector<std::string> { "lock", "unlock" }));
    EXPECT_EQ(events->RaycastTop({ 360, 640 }), nullptr) << "taps reach the screens again";
    PressBack();
    EXPECT_EQ(world.stack->PeekScreenName(), "Below");
}

TEST_F(CommonSyncTest, AutoHideRunsOnRealTimeAndAShowCancelsIt)
{
    world.manager->EnableCommonSync(true, 3);
    EXPECT_EQ(world.manager->CommonSync()->GetComponent<Canvas>()->SortingOrder(), 70) << "the plain show keeps the overlay's own order";
    world.scene.GetClock().SetTimeScale(0); // a paused game still gets its input back
    // 2.9 s falls just short of the 3 s delay, and the next 0.2 s carries it to 3.1.
    world.Step(2.9);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(DumpRegistry::Call("CommonSync")["autoHide"]);
    world.Step(0.2);
    EXPECT_TRUE(Hidden());

    // A second show within the 3 s: without auto-hide it stays; with one, its own delay counts from then.
    world.manager->EnableCommonSync(true, 3);
    world.Step(2);
    world.manager->EnableCommonSync(false, 3);
    // The first show's hide would have come due 1 s into these 10.
    world.Step(10);
    EXPECT_TRUE(Shown());
    world.manager->EnableCommonSync(true, 1);
    world.manager->EnableCommonSync(true, 3);
    world.Step(2.9);
    EXPECT_TRUE(Shown()) << "the first auto-hide was still pending";
    world.Step(0.2);
    EXPECT_TRUE(Hidden());
}

// The loading flag is static and would outlive a manager destroyed while its overlay is up,
// leaving input blocked.
TEST_F(CommonSyncTest, TheLockGoesWithItsManager)
{
    world.manager->EnableCommonSyncWithLayer(false, 45);
    world.manager->Owner().Destroy();
    world.Frame();
    EXPECT_FALSE(InputController::isLoading);
    EXPECT_TRUE(InputController::canInput());
}

} // namespace
} // namespace tessivo::test
