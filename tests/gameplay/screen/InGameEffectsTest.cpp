/*
 * Checks the short-lived effects of the game screen: rockets, the fire, the glow of a turned block
 * and the light on a parked one. Each test opens a square game, starts an effect through the game
 * or a component, then moves the clock on with Run("wait ...") and reads positions and active
 * flags from the live objects. The waits are chosen to fall just before and just after an effect's
 * end, so changing a duration means changing the waits that bracket it.
 */
#include "gameplay/GameplayScreenFixture.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/blocks/BlocksHandler.h"
#include "gameplay/effects/RocketSlerp.h"
#include "shell/StackManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace tessivo {
namespace {

// The game screen's small effects over the real templates, on the virtual clock.
class InGameEffectsTest : public GameplayScreenFixture {
protected:
    GameObject& Part(const std::string& path)
    {
        GameObject* o = app->CanvasRoot().Find("Gameplay/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // A spot on the board's middle row to launch effects from.
    GameObject& Launcher(float rotation)
    {
        // Both anchors sit at the centre of EffectsLayer, so the offset counts from there whatever
        // the layer's size. The rotation matters to the rocket test, where it decides the
        // direction of flight.
        GameObject* pad = app->GetScene().CreateObject("Launcher", &Part("EffectsLayer"));
        auto* rect = pad->AddComponent<RectTransform>();
        rect->SetAnchorMin({ 0.5f, 0.5f });
        rect->SetAnchorMax({ 0.5f, 0.5f });
        rect->SetAnchoredPosition({ -120, -100 });
        rect->SetRotation(rotation);
        return *pad;
    }
    // Screenshots for a look by eye: TESSIVO_KEEP_SHOTS names a folder.
    void Shot(const std::string& name)
    {
        // Without the variable no picture is taken, and no check depends on one.
        if (const char* folder = std::getenv("TESSIVO_KEEP_SHOTS"))
            Run("shot " + std::string(folder) + "/" + name + ".png");
    }
};

TEST_F(InGameEffectsTest, SpawnedEffectsArePlacedAtTheirParentAndADisabledOneIsPlacedFirst)
{
    Open("square");
    GameObject& pad = Launcher(0);
    // The disabled case shows that placing does not wait for activation: the rocket is already at
    // its parent's origin while still inactive.
    for (bool disable : { false, true }) {
        SCOPED_TRACE(disable);
        GameObject* rocket = game->SpawnParticle("plus_rocket", pad, disable);
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(rocket->Parent(), &pad);
        EXPECT_EQ(RectOf(*rocket).AnchoredPosition(), (Vec2 { 0, 0 }));
        EXPECT_EQ(rocket->ActiveSelf(), !disable);
        rocket->Destroy();
        Run("wait 0.05");
    }
}

TEST_F(InGameEffectsTest, ARocketFliesUpToItsTargetOrSidewaysUnderATurnedParent)
{
    Open("square");
    const Vec2 up = RectOf(Part("EffectsLayer/RocketTarget")).WorldPosition();
    const Vec2 side = RectOf(Part("EffectsLayer/RocketTarget1")).WorldPosition();
    for (float turn : { 0.0f, 90.0f }) {
        SCOPED_TRACE(turn);
        GameObject& pad = Launcher(turn);
        GameObject* rocket = game->SpawnParticle("plus_rocket", pad);
        ASSERT_NE(rocket, nullptr);
        Run("wait 0.05");
        // Read 0.05 s after the spawn, when the rocket may already have moved. Only the coordinate
        // the flight leaves alone is compared with it: x when flying up, y when flying sideways.
        const Vec2 from = RectOf(*rocket).WorldPosition();
        // The rocket's own scale undoes the game's: at a game scale of 0.8 it would be 1.25.
        EXPECT_NEAR(RectOf(*rocket).LocalScale().x, 1 / game->CurrentScale(), 1e-4f);
        if (turn == 0)
            Shot("rocket-launch");
        // At 0.85 s the rocket has arrived but still exists, so its position can be read; by 1.05
        // s it must be gone.
        Run("wait 0.8");
        const Vec2 at = RectOf(*rocket).WorldPosition();
        if (turn == 0) {
            EXPECT_NEAR(at.x, from.x, 0.01f);
            EXPECT_NEAR(at.y, up.y, 0.01f);
        } else {
            EXPECT_NEAR(at.x, side.x, 0.01f);
            EXPECT_NEAR(at.y, from.y, 0.01f);
        }
        Run("wait 0.2");
        EXPECT_EQ(app->CanvasRoot().FindInDescendants("plus_rocket", false), nullptr) << "gone after its flight";
        pad.Destroy();
    }
}

TEST_F(InGameEffectsTest, ABentFlightLasts065SecondsAndFacesWhereItGoes)
{
    Open("square");
    GameObject& pad = Launcher(0);
    GameObject* flyer = app->GetScene().CreateObject("Flyer", &pad);
    flyer->AddComponent<RectTransform>()->SetSizeDelta({ 36, 72 });
    flyer->AddComponent<Image>()->SetSprite("fx_rocket");
    auto* flight = flyer->AddComponent<RocketSlerp>();
    Run("wait 0.05");
    EXPECT_FLOAT_EQ(flight->timeToTravel, 0.65f);
    const Vec3 from { 200, 300, 0 }, to { 500, 900, 0 };
    flight->startAnimation(from, to, &pad);
    // At a steady pace 0.34 s is 0.34 / 0.65 = 0.523 of the way, about (357, 614). The 8 and 16
    // added to the bend below cover those 7 and 14 units past the middle.
    Run("wait 0.34");
    const Vec2 mid = RectOf(*flyer).WorldPosition();
    EXPECT_NEAR(mid.x, 350, 2.3f + 8) << "the line's middle, bent by at most 2.3";
    EXPECT_NEAR(mid.y, 600, 2.3f + 16);
    // For this line, atan2(600, 300) is about 63.4 degrees, so the flyer should be turned to about
    // -26.6: the picture points up at rotation 0, hence the 90 taken off.
    const float heading = std::atan2(to.y - from.y, to.x - from.x) * 180 / 3.14159265f;
    EXPECT_NEAR(RectOf(*flyer).Rotation(), heading - 90, 3) << "its up axis along the flight";
    // Now 0.74 s in, past the 0.65 s flight, so a further wait must not move the flyer.
    Run("wait 0.4");
    const Vec2 end = RectOf(*flyer).WorldPosition();
    Run("wait 0.2");
    EXPECT_EQ(RectOf(*flyer).WorldPosition(), end) << "the flight is over";
    EXPECT_NEAR(end.x, to.x, 12);
    EXPECT_NEAR(end.y, to.y, 24);
}

TEST_F(InGameEffectsTest, TheFireBurnsThenPutsItsFlamesOutAtTheCentre)
{
    Open("square");
    GameObject* fire = game->SpawnParticle("onfire_active_square", Launcher(0));
    ASSERT_NE(fire, nullptr);
    Run("wait 0.4");
    Shot("fire-burning");
    GameObject* flame = fire->Find("Flame1");
    ASSERT_NE(flame, nullptr);
    EXPECT_TRUE(flame->ActiveSelf());
    // At 0.9 s all three flames must be both inactive and back at the centre.
    Run("wait 0.5");
    for (const char* name : { "Flame0", "Flame1", "Flame2" }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fire->Find(name)->ActiveSelf());
        EXPECT_EQ(RectOf(*fire->Find(name)).AnchoredPosition(), (Vec2 { 0, 0 }));
    }
}

TEST_F(InGameEffectsTest, ATurnedBlockGlowsAMomentAndTheGlowGoes)
{
    Open("square");
    int slot = 0;
    while (slot < 3 && Rules().Tray()[slot].rotationState < 0)
        ++slot; // the first block that turns
    // Guards against a tray in which no block turns, where slot would be past the last one.
    ASSERT_LT(slot, 3);
    game->OnBlockRotateClicked(slot);
    Run("wait 0.2");
    GameObject* glow = app->CanvasRoot().FindInDescendants("block_change");
    ASSERT_NE(glow, nullptr);
    Shot("block-change");
    Run("wait 0.6");
    EXPECT_EQ(app->CanvasRoot().FindInDescendants("block_change", false), nullptr);
}

TEST_F(InGameEffectsTest, TheParkedBlockIsLitForThreeSecondsEachTimeTheSlotComesBack)
{
    Open("square");
    GameObject& spare = Part("PowerContainer/SpareContainer");
    GameObject& glow = Part("PowerContainer/SpareContainer/img_parkedGlow");
    // The light answers to the container being enabled, so switching it off and on stands for the
    // slot coming back.
    auto reenable = [&] {
        spare.SetActive(false);
        spare.SetActive(true);
        Run("wait 0.05");
    };
    reenable();
    EXPECT_FALSE(glow.ActiveSelf()) << "nothing parked";

    GameObject* container = &spare;
    Canvas* canvas = app->CanvasRoot().GetComponent<Canvas>();
    // The pointer moves in screen coordinates while the container's position is on the canvas, so
    // it is converted before the distance from m_at is taken.
    const Vec2 spareAt = canvas->CanvasToScreen(RectOf(*container).WorldPosition());
    Lift(0);
    MoveBy(spareAt.x - m_at.x, spareAt.y - m_at.y);
    Run("release\nwait 0.6");
    ASSERT_FALSE(Rules().Spare().Empty());

    reenable();
    EXPECT_TRUE(glow.ActiveSelf());
    Shot("spare-highlight");
    // With the 0.05 s inside reenable this makes 2.95 s, still lit; the next 0.1 s makes 3.05 s,
    // past the limit.
    Run("wait 2.9");
    EXPECT_TRUE(glow.ActiveSelf());
    Run("wait 0.1");
    EXPECT_FALSE(glow.ActiveSelf()) << "3 s";

    // The block is still parked, so only the popup on top can keep the light off this time.
    stack->SpawnUIScreen("PausePopup", false, true);
    Run("wait 0.1");
    reenable();
    EXPECT_FALSE(glow.ActiveSelf()) << "another screen on top";
}

} // namespace
} // namespace tessivo
