/*
 * Moves box colliders into and out of overlap and checks which enter and exit events come out.
 * Tests place the boxes through one helper, move or switch them, and run a frame so that the
 * contact pass compares them; ContactLog components on the same objects keep the events in order.
 * A new position counts only once a pass has run, while disabling a collider reports its exits
 * straight away. The last test calls the pass directly, to time it without the rest of a frame.
 */
#include "UiFixture.h"

#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Contacts.h"
#include "engine/ui/EventHandlers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tessivo {
namespace {

class ContactLog : public Component, public IContactHandler {
public:
    std::vector<std::string> events;
    void OnContactEnter(BoxCollider2D& other) override { events.push_back("+" + other.Owner().Name()); }
    // The name is read during the call, so when a collider is destroyed its owner must still be
    // readable while the exit is being told.
    void OnContactExit(BoxCollider2D& other) override { events.push_back("-" + other.Owner().Name()); }
};

class ContactsTest : public UiFixture {
protected:
    BoxCollider2D* Collider(const std::string& name, Vec2 centre, Vec2 size, bool isStatic = false)
    {
        GameObject* o = Box(name, nullptr, centre, size);
        auto* c = o->AddComponent<BoxCollider2D>();
        c->SetStatic(isStatic);
        return c;
    }
};

// The cell spans x 80 to 120 and the block is 40 wide, so they overlap while the block's centre is
// less than 40 from 100. In steps of 10 that is from x = 70 to x = 130: the enter comes at 70, the
// exit at 140, and the frames between must add nothing to either log.
TEST_F(ContactsTest, BeginAndEndAreToldOnceEachToBothObjectsAsABoxMovesAcross)
{
    BoxCollider2D* cell = Collider("Cell", { 100, 100 }, { 40, 40 }, true);
    BoxCollider2D* block = Collider("Block", { 0, 100 }, { 40, 40 });
    auto* cellLog = cell->Owner().AddComponent<ContactLog>();
    auto* blockLog = block->Owner().AddComponent<ContactLog>();
    RectTransform& rt = RectOf(block->Owner());
    for (float x = 0; x <= 200; x += 10) {
        rt.SetWorldPosition({ x, 100 });
        Frame();
    }
    EXPECT_EQ(cellLog->events, (std::vector<std::string> { "+Block", "-Block" }));
    EXPECT_EQ(blockLog->events, (std::vector<std::string> { "+Cell", "-Cell" }));
    // Touching edges are not an overlap.
    rt.SetWorldPosition({ 60, 100 });
    // At x = 60 the block spans 40 to 80 and the cell begins at 80, so they share an edge but no
    // area.
    Frame();
    EXPECT_FALSE(block->IsTouching(*cell));
}

TEST_F(ContactsTest, ThePassTakesItsFrameHookWithItWhenItGoes)
{
    const std::size_t before = scene.PhaseHookCount(FramePhase::Timers);
    Collider("Cell", { 100, 100 }, { 40, 40 });
    // The first collider brings the contact pass into the scene, and with it one hook. Counts are
    // compared with the earlier value because other parts may hold Timers hooks too.
    EXPECT_EQ(scene.PhaseHookCount(FramePhase::Timers), before + 1);
    Contacts::Find(scene)->Owner().Destroy();
    Frame();
    EXPECT_EQ(scene.PhaseHookCount(FramePhase::Timers), before);
}

TEST_F(ContactsTest, DisablingOrDestroyingAColliderEndsItsContactsAtOnce)
{
    BoxCollider2D* cell = Collider("Cell", { 100, 100 }, { 40, 40 }, true);
    BoxCollider2D* block = Collider("Block", { 100, 100 }, { 40, 40 });
    auto* cellLog = cell->Owner().AddComponent<ContactLog>();
    Frame();
    ASSERT_TRUE(cell->IsTouching(*block));

    block->SetEnabled(false);
    // No frame runs between the disabling and this check: the exit has to be sent from within
    // SetEnabled.
    EXPECT_EQ(cellLog->events, (std::vector<std::string> { "+Block", "-Block" }));
    Frame();
    block->SetEnabled(true);
    Frame();
    block->Owner().Destroy();
    Frame();
    Frame();
    // The second "+Block" shows that enabling again starts a fresh contact although neither box
    // moved. The second "-Block" comes from the destruction, after which the cell must hold no
    // contact with the lost collider.
    EXPECT_EQ(cellLog->events, (std::vector<std::string> { "+Block", "-Block", "+Block", "-Block" }));
    EXPECT_EQ(cell->ContactCount(), 0u);
}

// All three boxes overlap by position: A spans x 80 to 120, B 90 to 130 and Moving 85 to 125.
// Whatever does not touch is therefore held back by a rule, not by distance.
TEST_F(ContactsTest, IgnoredPairsAndStaticPairsNeverTouch)
{
    BoxCollider2D* a = Collider("A", { 100, 100 }, { 40, 40 }, true);
    BoxCollider2D* b = Collider("B", { 110, 100 }, { 40, 40 }, true);
    BoxCollider2D* moving = Collider("Moving", { 105, 100 }, { 40, 40 });
    moving->IgnoreContactsWith(*a);
    Frame();
    EXPECT_FALSE(a->IsTouching(*b));
    EXPECT_FALSE(moving->IsTouching(*a));
    EXPECT_TRUE(moving->IsTouching(*b));
    moving->IgnoreContactsWith(*a, false);
    Frame();
    EXPECT_TRUE(moving->IsTouching(*a));
}

TEST_F(ContactsTest, SixMovingCellsOverSixtyOneBoardCellsStayCheap)
{
    for (int i = 0; i < 61; ++i)
        Collider(std::to_string(i), { 100.f + (i % 9) * 45.f, 300.f + (i / 9) * 45.f }, { 40, 40 }, true);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i)
        cells.push_back(&RectOf(Collider("Drag" + std::to_string(i), { 0, 0 }, { 30, 30 })->Owner()));
    auto* contacts = Contacts::Find(scene);
    ASSERT_NE(contacts, nullptr);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < 200; ++f) {
        for (int i = 0; i < 6; ++i)
            cells[i]->SetWorldPosition({ 100.f + f * 2.f + i * 45.f, 320.f + i * 10.f });
        // Stepping the pass directly keeps layout, input and drawing out of the measured time;
        // only the six position changes are timed with it.
        contacts->Step();
    }
    const double perStep = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 200;
    EXPECT_LT(perStep, 0.001); // well under a millisecond a frame
}

} // namespace
} // namespace tessivo
