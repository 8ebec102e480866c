/*
 * Checks the shell's small helper components one at a time on the fixture's 60 frames a second
 * virtual clock. Each object is built inactive and set up first, and only then activated, so
 * whatever a component does on enable already sees its final settings. The tests then step a
 * counted number of frames and look at the outcome: gone, hidden, turned, moved or relabelled.
 * Step rounds seconds to whole frames, so the waits are chosen a few frames either side of the
 * moment under test.
 */
#include "ShellFixture.h"

#include "engine/ui/Animator.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Text.h"
#include "profile/UserProfile.h"
#include "shell/AutoDestroy.h"
#include "shell/DeleteObject.h"
#include "shell/DisableObject.h"
#include "shell/EnableComponent.h"
#include "shell/GameObjectActive.h"
#include "shell/TextStatusUpdater.h"
#include "shell/animationTime.h"
#include "shell/particleAttractorLinear_1.h"
#include "shell/rotaion_Z.h"
#include "shell/rotaion_Z_axis.h"

#include <filesystem>
#include <set>

namespace tessivo::test {
namespace {

class SmallComponentsTest : public ShellFixture {
protected:
    // An object under the canvas, made inactive so a test sets its component up first.
    GameObject* Made(const std::string& name = "Effect")
    {
        GameObject* object = scene.CreateObject(name, canvas);
        RectOf(*object);
        object->SetActive(false);
        return object;
    }
};

TEST_F(SmallComponentsTest, LifetimesCountFromEveryEnable)
{
    // AutoDestroy with its defaults; disabled at 0.3 s and enabled again it waits the full 0.5 s.
    GameObject* timed = Made();
    timed->AddComponent<AutoDestroy>();
    timed->SetActive(true);
    Step(0.3);
    timed->SetActive(false);
    Step(0.5);
    timed->SetActive(true);
    // By now the object has been enabled for 0.3 + 0.45 = 0.75 s in all, so a lifetime that
    // resumed its old count would have ended. The next 0.1 s brings this enable to 33 frames, past
    // the 30 that make 0.5 s.
    Step(0.45);
    // A Ref tests false once its object is destroyed, where the raw pointer would dangle.
    Ref<GameObject> kept = timed;
    EXPECT_TRUE(kept);
    Step(0.1);
    EXPECT_FALSE(kept);

    GameObject* hidden = Made();
    hidden->AddComponent<AutoDestroy>()->doDestroyObject = false;
    hidden->SetActive(true);
    Step(0.55);
    EXPECT_FALSE(hidden->ActiveSelf()) << "deactivated, not destroyed";

    GameObject* deleted = Made();
    deleted->AddComponent<DeleteObject>()->Delay = 1;
    Ref<GameObject> deletedRef = deleted;
    deleted->SetActive(true);
    // 57 frames here and 6 more below bracket the 60 frames of the one-second delay.
    Step(0.95);
    EXPECT_TRUE(deletedRef);
    Step(0.1);
    EXPECT_FALSE(deletedRef);

    GameObject* disabled = Made();
    disabled->AddComponent<DisableObject>()->delayForDisable = 0.4f;
    disabled->SetActive(true);
    Step(0.45);
    EXPECT_FALSE(disabled->ActiveSelf());
}

TEST_F(SmallComponentsTest, AnimatorsStartOnTheirDelay)
{
    GameObject* now = Made();
    auto* animator = now->AddComponent<Animator>();
    // Switched off first, so that only the enabler can turn it on. No frame runs before the check,
    // so that has to happen inside SetActive.
    animator->SetEnabled(false);
    auto* enabler = now->AddComponent<EnableComponent>();
    enabler->component.Set(animator);
    now->SetActive(true);
    EXPECT_TRUE(animator->Enabled()) << "no delay: in the same step";

    // Randomised delays are one of 0.1 ... 0.5 s, never 0 or 0.6.
    std::set<int> tenths;
    // If the five values are equally likely, forty draws miss one of them with a chance of about 5
    // x 0.8^40, under 0.1 %.
    for (int i = 0; i < 40; ++i) {
        GameObject* decoration = Made();
        auto* timing = decoration->AddComponent<animationTime>();
        timing->isRandomize = true;
        decoration->SetActive(true);
        Frame();
        // Rounding keeps a float just below a tenth from falling into the bucket beneath it.
        tenths.insert(static_cast<int>(std::lround(timing->DelayTime * 10)));
    }
    EXPECT_EQ(tenths, (std::set<int> { 1, 2, 3, 4, 5 }));
}

TEST_F(SmallComponentsTest, TurnsKeepOrDropTheirAngleWhenDisabled)
{
    GameObject* stepped = Made();
    auto* turn = stepped->AddComponent<rotaion_Z>();
    turn->inRotate = 30;
    turn->speed = 0.5f;
    stepped->SetActive(true);
    // Rounds to 61 frames, one past the second half-second turn: 2 x 30 = 60 degrees.
    Step(1.01);
    EXPECT_FLOAT_EQ(RectOf(*stepped).Rotation(), 60);
    stepped->SetActive(false);
    Step(1);
    EXPECT_FLOAT_EQ(RectOf(*stepped).Rotation(), 60) << "keeps its angle";

    GameObject* spinning = Made();
    spinning->AddComponent<rotaion_Z_axis>()->inRotate = 2;
    spinning->SetActive(true);
    Step(0.5);
    EXPECT_FLOAT_EQ(RectOf(*spinning).Rotation(), 60) << "2 degrees a frame";
    spinning->SetActive(false);
    EXPECT_EQ(RectOf(*spinning).Rotation(), 0) << "stands straight again";
}

// A particle moves by (target - particle) x speed x frame time: 1/12 of the
// way a frame at speed 5 and 60 frames a second, past the target on a long frame.
TEST_F(SmallComponentsTest, TheAttractorPullsParticlesUnclamped)
{
    GameObject* effect = Made();
    auto* emitter = effect->AddComponent<ParticleEmitter>();
    // The emitter must not start by itself: the one particle is placed by hand below.
    emitter->playOnEnable = false;
    emitter->worldSpace = true;
    // The goal is never activated; the attractor only needs its position.
    GameObject* goal = Made("Goal");
    RectOf(*goal).SetWorldPosition({ 120, 0 });
    auto* attractor = effect->AddComponent<particleAttractorLinear_1>();
    attractor->target.Set(&RectOf(*goal));
    effect->SetActive(true);
    Frame();
    emitter->LiveParticles() = { ParticleEmitter::Particle { { 0, 0 }, { 0, 0 }, 0, 100, 10 } };
    emitter->startSpeed = 0;

    Frame();
    EXPECT_NEAR(emitter->Particles()[0].position.x, 10, 1e-3f);
    EXPECT_EQ(attractor->numParticlesAlive, 1);
    // Calls the scene directly, because Step would cut the quarter second into 15 short frames and
    // the overshoot to 10 + 137.5 = 147.5 would not show.
    scene.Frame(0.25); // 5 x 0.25 = 1.25 times the distance left
    EXPECT_NEAR(emitter->Particles()[0].position.x, 10 + 110 * 1.25f, 1e-2f) << "past the target at 120";
}

TEST_F(SmallComponentsTest, ScreenPartsAndCountersFollowTheirSources)
{
    // A part of the menu deactivates itself when it is enabled under another screen.
    stack->SpawnUIScreen("QuitGamePopup", false, true);
    // Made by hand rather than through the stack, so QuitGamePopup is still the top screen when
    // the part is enabled.
    GameObject* menu = Made("MainMenu");
    GameObject* part = scene.CreateObject("Part", menu);
    part->AddComponent<GameObjectActive>()->screen.Set(menu);
    menu->SetActive(true);
    EXPECT_FALSE(part->ActiveSelf());

    services.dataDir = ::testing::TempDir() + "tessivo-counters";
    std::filesystem::remove_all(services.dataDir);
    std::filesystem::create_directories(services.dataDir);
    UserProfile profile;
    GameObject* coins = Made("Coins");
    auto* coinText = coins->AddComponent<Text>();
    coins->AddComponent<TextStatusUpdater>();
    GameObject* bombs = Made("Bombs");
    auto* bombText = bombs->AddComponent<Text>();
    // A marker no counter would write, so any early update shows.
    bombText->SetText("-");
    bombs->AddComponent<TextStatusUpdater>()->curruntDataType = GameDataType::BombPower;
    coins->SetActive(true);
    bombs->SetActive(true);
    EXPECT_EQ(coinText->GetText(), std::to_string(profile.GetTotalCoin())) << "coins at once";
    EXPECT_EQ(bombText->GetText(), "-") << "other kinds wait for their first change";
    profile.UpdateTotalCoin(5, CoinType::freeCoins, false);
    EXPECT_EQ(coinText->GetText(), std::to_string(profile.GetTotalCoin()));
    EXPECT_EQ(bombText->GetText(), "-") << "a coin change is not its kind";
    // The counters go while the profile they follow still exists: it is a local and would
    // otherwise be destroyed before the fixture's scene.
    coins->Destroy();
    bombs->Destroy();
    Frame();
    std::filesystem::remove_all(services.dataDir);
}

} // namespace
} // namespace tessivo::test
