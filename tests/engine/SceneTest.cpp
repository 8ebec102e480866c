/*
 * Pins down the order in which a scene wakes, enables, starts, updates and destroys its
 * components, and how its references, delayed calls, routines, tweens and phase hooks behave along
 * the way. Small components write what happens to them into a log or a counter, and the tests run
 * whole frames and compare the record. Destruction takes effect at the end of a frame, so many
 * checks run one more frame before they look. Times are counted in frames of a sixtieth of a
 * second, which lets a test stop just before something falls due.
 */
#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tessivo {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Records its callbacks, with the name and parent it sees at the time.
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>* log) : m_log(log) {}

    // The copy writes into the same log, so a clone's callbacks show up beside those of its
    // source. The two flags are not carried over, and the copy reports its own first update.
    Component* CloneTo(GameObject& target) const override { return target.AddComponent<Probe>(m_log); }

protected:
    void Awake() override { Record("awake"); }
    void OnEnable() override
    {
        Record("enable:" + Owner().Name() + (Owner().Parent() ? "@" + Owner().Parent()->Name() : ""));
    }
    void Start() override { Record("start"); }
    void Update() override
    {
        // Only the first update is logged, so the expected list does not depend on how many frames
        // a test runs. LateUpdate below does the same.
        if (!m_updatedOnce)
            Record("update");
        m_updatedOnce = true;
    }
    void LateUpdate() override
    {
        if (!m_lateOnce)
            Record("late");
        m_lateOnce = true;
    }
    void OnDisable() override { Record("disable"); }
    void OnDestroy() override { Record("destroy"); }

private:
    void Record(const std::string& what) { m_log->push_back(what); }
    std::vector<std::string>* m_log;
    bool m_updatedOnce = false;
    bool m_lateOnce = false;
};

class Plain : public Component {};

// Hands over what was logged since the last call. The clear is needed because a vector that has
// been moved from may hold anything.
std::vector<std::string> Take(std::vector<std::string>& log)
{
    auto out = std::move(log);
    log.clear();
    return out;
}

TEST(Scene, LifecycleRunsInOrderThroughActivationAndDestroy)
{
    std::vector<std::string> log; // outlives the scene, whose objects write into it as they go
    Scene scene;
    GameObject* object = scene.CreateObject("Probe");
    object->AddComponent<Probe>(&log);
    // Awake and enable run inside AddComponent, while start waits for the first frame.
    EXPECT_EQ(Take(log), (std::vector<std::string> { "awake", "enable:Probe" }));

    scene.Frame(kFrame);
    EXPECT_EQ(Take(log), (std::vector<std::string> { "start", "update", "late" }));

    object->SetActive(false);
    object->SetActive(true);
    scene.Frame(kFrame);
    EXPECT_EQ(Take(log), (std::vector<std::string> { "disable", "enable:Probe" })) << "start runs only once";

    Ref<GameObject> ref = object;
    object->Destroy();
    EXPECT_TRUE(ref) << "destroy waits for the end of the frame";
    scene.Frame(kFrame);
    EXPECT_EQ(Take(log), (std::vector<std::string> { "disable", "destroy" }));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

class Manager : public Component {
protected:
    // The first instance registers itself with the locator. A later one finds the place taken and
    // removes its own object.
    void Awake() override { ProvideOnce<Manager>(); }
};

TEST(Scene, AManagerKeptOncePerRunLetsTheFirstWinAndALaterCopyRemoveItself)
{
    Scene scene;
    Locator::Scope provided;
    provided.Provide<Scene>(scene);
    auto* first = scene.CreateObject("First")->AddComponent<Manager>();
    EXPECT_EQ(Locator::Find<Manager>(), first);

    GameObject* copy = scene.CreateObject("Copy");
    copy->AddComponent<Manager>();
    Ref<GameObject> copyRef = copy;
    scene.Frame(1.0 / 60);
    EXPECT_FALSE(copyRef) << "the later copy removes its own object";
    EXPECT_EQ(Locator::Find<Manager>(), first);

    // One on its way out gives way at once, and a freed one counts as none.
    first->Owner().Destroy();
    auto* second = scene.CreateObject("Second")->AddComponent<Manager>();
    EXPECT_EQ(Locator::Find<Manager>(), second);
    // The first manager is freed in this frame, and its going must not take the second one's
    // registration with it.
    scene.Frame(1.0 / 60);
    EXPECT_EQ(Locator::Find<Manager>(), second);
    second->Owner().Destroy();
    scene.Frame(1.0 / 60);
    EXPECT_EQ(Locator::Find<Manager>(), nullptr);
}

TEST(Scene, ComponentOnInactiveObjectWaitsForActivation)
{
    std::vector<std::string> log; // outlives the scene, whose objects write into it as they go
    Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    GameObject* child = scene.CreateObject("Child", parent);
    parent->SetActive(false);
    child->AddComponent<Probe>(&log);
    scene.Frame(kFrame);
    // Awake does not wait for the object to become active; enable and start do.
    EXPECT_EQ(Take(log), (std::vector<std::string> { "awake" }));
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    scene.Frame(kFrame);
    EXPECT_EQ(Take(log), (std::vector<std::string> { "enable:Child@Parent", "start", "update", "late" }));
}

TEST(Scene, CloneIsEnabledWithItsFinalNameAndParent)
{
    std::vector<std::string> log; // outlives the scene, whose objects write into it as they go
    Scene scene;
    GameObject* source = scene.CreateObject("Template");
    scene.CreateObject("Inner", source)->AddComponent<Probe>(&log);
    GameObject* canvas = scene.CreateObject("Canvas");
    // Drops what the template's own probe logged, so the next check sees the clone alone.
    Take(log);

    GameObject* copy = scene.Instantiate(*source, canvas, "Popup");
    // The clone's root already bears the name Popup when the inner probe is enabled, so OnEnable
    // can rely on names and parents.
    EXPECT_EQ(Take(log), (std::vector<std::string> { "awake", "enable:Inner@Popup" }));
    EXPECT_EQ(copy->Path(), "Canvas/Popup");
    EXPECT_EQ(scene.Find("Canvas/Popup/Inner"), copy->Find("Inner"));
    EXPECT_NE(copy->Find("Inner")->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(scene.Find("Canvas/Missing"), nullptr);
}

TEST(Scene, DestroyingAParentFreesTheSubtreeAndStaleRefsReadNone)
{
    Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    GameObject* child = scene.CreateObject("Child", parent);
    Ref<Plain> component = child->AddComponent<Plain>();
    Ref<GameObject> childRef = child;
    parent->Destroy();
    scene.Frame(kFrame);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(component);
    // The slot is reused with a new generation: the old ref stays none.
    GameObject* other = scene.CreateObject("Other");
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(Ref<GameObject>(other));
}

TEST(Scene, SiblingOrderAndReparenting)
{
    Scene scene;
    GameObject* root = scene.CreateObject("Root");
    GameObject* a = scene.CreateObject("A", root);
    GameObject* b = scene.CreateObject("B", root);
    GameObject* c = scene.CreateObject("C", root);
    // The order goes from A, B, C to C, A, B, which puts A at index 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), c);
    EXPECT_EQ(a->SiblingIndex(), 1);
    a->SetParent(b);
    EXPECT_EQ(root->ChildCount(), 2u);
    EXPECT_EQ(root->Find("B/A"), a);
    b->SetParent(a); // would make a cycle
    // B already holds A, so the request is ignored and B stays under the root.
    EXPECT_EQ(b->Parent(), root);
}

// Delayed calls and routines

class Worker : public Component {
public:
    std::vector<std::string> log;

    // Runs through each kind of wait in turn: game time, another routine, then a single frame. The
    // log shows which segment has been reached.
    Routine Steps()
    {
        log.push_back("first");
        co_await Wait::Seconds(0.5);
        log.push_back("after 0.5");
        co_await Child();
        log.push_back("after child");
        co_await Wait::NextFrame();
        log.push_back("next frame");
    }

    // Waits on real time, so it goes on even when the game clock stands still.
    Routine Child()
    {
        log.push_back("child");
        co_await Wait::Realtime(0.25);
        log.push_back("child done");
    }

    Routine Forever()
    {
        for (;;) {
            co_await Wait::NextFrame();
            ++ticks;
        }
    }

    // Has to be started under the name "self" for the stop to find it. The stop does not cut the
    // running segment short; the routine simply is not resumed after its next wait.
    Routine StopsItself()
    {
        log.push_back("before");
        StopRoutine("self");
        co_await Wait::NextFrame();
        log.push_back("never");
    }

    int ticks = 0;
};

struct SceneFixture : ::testing::Test {
    // The three members are built in this order, and each of the later ones needs the one before
    // it.
    Scene scene;
    GameObject* object = scene.CreateObject("Worker");
    Worker* worker = object->AddComponent<Worker>();

    void Run(double seconds)
    {
        // The added half rounds to the nearest whole frame: 0.5 seconds give 30 frames, and 0.5
        // less one frame give 29 even if the product comes out slightly under.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i)
            scene.Frame(kFrame);
    }
};

TEST_F(SceneFixture, RoutineRunsFirstSegmentAtOnceAndWaitsOnTheClock)
{
    worker->StartRoutine("steps", worker->Steps());
    EXPECT_EQ(worker->log, (std::vector<std::string> { "first" }));
    EXPECT_TRUE(worker->IsRoutineRunning("steps"));
    Run(0.5 - kFrame);
    EXPECT_EQ(worker->log.size(), 1u);
    // The thirtieth frame completes the half second, and the child's first segment runs in that
    // same frame.
    Run(kFrame);
    EXPECT_EQ(worker->log, (std::vector<std::string> { "first", "after 0.5", "child" }));
    scene.GetClock().SetTimeScale(0); // the child waits on real time
    // With game time stopped, 15 frames of real time finish the child, and its parent goes on
    // without waiting for another frame.
    Run(0.25);
    EXPECT_EQ(worker->log.back(), "after child");
    Run(kFrame);
    EXPECT_EQ(worker->log.back(), "next frame");
    EXPECT_FALSE(worker->IsRoutineRunning("steps"));
}

TEST_F(SceneFixture, DelayedCallSurvivesDeactivationWhileRoutineDies)
{
    int calls = 0;
    // Due after 60 frames. The object is active for 30 of them and then inactive for 36, so the
    // call can only come while it is switched off.
    worker->Invoke("Tick", 1.0, [&] { ++calls; });
    worker->StartRoutine("forever", worker->Forever());
    Run(0.5);
    const int ticks = worker->ticks;
    EXPECT_GT(ticks, 0);
    object->SetActive(false);
    EXPECT_FALSE(worker->IsRoutineRunning("forever"));
    EXPECT_TRUE(worker->IsInvoking("Tick"));
    Run(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(worker->ticks, ticks);
    EXPECT_FALSE(worker->IsInvoking("Tick"));
}

TEST_F(SceneFixture, CancelThenScheduleKeepsOnlyTheNewCall)
{
    std::vector<std::string> calls;
    worker->Invoke("CheckForNextMove", 0.35, [&] { calls.push_back("old"); });
    Run(0.2);
    worker->CancelInvoke("CheckForNextMove");
    // The old call was due at 0.35 seconds and the new one at 0.55. The check at 0.5 proves the
    // old one gone, and the check at 0.6 finds the new one.
    worker->Invoke("CheckForNextMove", 0.35, [&] { calls.push_back("new"); });
    Run(0.3);
    EXPECT_TRUE(calls.empty());
    Run(0.1);
    EXPECT_EQ(calls, (std::vector<std::string> { "new" }));
}

TEST_F(SceneFixture, CallsOfOneNameQueueIndependentlyAndRepeat)
{
    int a = 0, repeats = 0;
    worker->Invoke("A", 0.1, [&] { ++a; });
    worker->Invoke("A", 0.2, [&] { ++a; });
    worker->InvokeRepeating("Clock", 1.0, 1.0, [&] { ++repeats; });
    Run(0.15);
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(worker->IsInvoking("A"));
    Run(0.1);
    EXPECT_EQ(a, 2);
    EXPECT_FALSE(worker->IsInvoking("A"));
    // 3.25 seconds have passed by now, so the repeats at 1, 2 and 3 seconds have come.
    // CancelInvoke without a name then drops every call of the component.
    Run(3.0);
    EXPECT_EQ(repeats, 3);
    worker->CancelInvoke();
    Run(2.0);
    EXPECT_EQ(repeats, 3);
}

TEST_F(SceneFixture, DestroyStopsCallsAndRoutines)
{
    int calls = 0;
    worker->Invoke("Later", 0.5, [&] { ++calls; });
    worker->StartRoutine("forever", worker->Forever());
    object->Destroy();
    Run(1.0);
    EXPECT_EQ(calls, 0);
}

// Destroys a component, or its whole object, from its own Update.
class Destroyer : public Component {
public:
    Component* victim = nullptr;
    bool wholeObject = false;
    bool armed = false;

protected:
    void Update() override
    {
        // Acts once and then disarms, so later frames do not reach for a victim that has been
        // freed.
        if (armed && victim)
            wholeObject ? victim->Owner().Destroy() : victim->Destroy();
        armed = false;
    }
};

TEST_F(SceneFixture, NothingTimedActsForAComponentDestroyedEarlierInTheFrame)
{
    for (bool wholeObject : { false, true }) {
        SCOPED_TRACE(wholeObject ? "its object destroyed" : "the component destroyed");
        auto* victim = scene.CreateObject("Victim")->AddComponent<Worker>();
        auto* destroyer = scene.CreateObject("Destroyer")->AddComponent<Destroyer>();
        int calls = 0, routineSteps = 0, tweenSteps = 0;
        victim->Invoke("Later", 0.5, [&] { ++calls; });
        // The counter is passed as an argument and not captured. The lambda is a temporary that is
        // gone after this statement, so a capture would dangle at the first resume, while
        // parameters live on in the routine's own frame.
        victim->StartRoutine("count", [](int& steps) -> Routine {
            for (;;) {
                co_await Wait::NextFrame();
                ++steps;
            }
        }(routineSteps));
        // Naming the victim as target ties the tween to its lifetime. Five seconds are longer than
        // the test runs, so the tween cannot stop merely by finishing.
        scene.Tweens().FromTo<float>(0, 1, 5, [&](float) { ++tweenSteps; }).SetTarget(victim->Id());
        // Stops one frame before the call is due, so the next frame holds both the destruction and
        // the due time.
        Run(0.5 - kFrame);
        const int routineBefore = routineSteps, tweenBefore = tweenSteps;
        ASSERT_EQ(calls, 0);
        ASSERT_GT(routineBefore, 0);

        destroyer->victim = victim;
        destroyer->wholeObject = wholeObject;
        destroyer->armed = true;
        scene.Frame(kFrame); // the call falls due in the frame whose Update destroys its owner
        Run(0.5);
        EXPECT_EQ(calls, 0);
        // The counts must not grow even in the frame of the destruction, so the timed work has to
        // look at its owner after Update has run.
        EXPECT_EQ(routineSteps, routineBefore);
        EXPECT_EQ(tweenSteps, tweenBefore);
        destroyer->Owner().Destroy();
        scene.Frame(kFrame);
    }
}

TEST_F(SceneFixture, RoutineCanStopItself)
{
    worker->StartRoutine("self", worker->StopsItself());
    Run(0.2);
    EXPECT_EQ(worker->log, (std::vector<std::string> { "before" }));
    EXPECT_FALSE(worker->IsRoutineRunning("self"));
}

TEST_F(SceneFixture, RoutineStartsOnAnActiveObjectOnly)
{
    worker->SetEnabled(false); // a switched-off component of an active object may start one
    worker->StartRoutine("forever", worker->Forever());
    EXPECT_TRUE(worker->IsRoutineRunning("forever"));
    Run(0.1);
    EXPECT_GT(worker->ticks, 0);

    object->SetActive(false);
    worker->StartRoutine("steps", worker->Steps());
    // An empty log shows that calling Steps only prepares the routine: its first segment runs in
    // StartRoutine, which refuses an inactive object.
    EXPECT_TRUE(worker->log.empty());
    EXPECT_FALSE(worker->IsRoutineRunning("steps"));
}

TEST_F(SceneFixture, WaitUntilAndEndOfFrame)
{
    bool flag = false;
    std::vector<std::string> order;
    // Static and given references, so the routine watches the test's own flag and not a copy of
    // it.
    struct Local {
        static Routine Until(bool& flag, std::vector<std::string>& order)
        {
            co_await Wait::Until([&] { return flag; });
            order.push_back("until");
            co_await Wait::EndOfFrame();
            order.push_back("end of frame");
        }
    };
    worker->StartRoutine("until", Local::Until(flag, order));
    Run(0.5);
    EXPECT_TRUE(order.empty());
    flag = true;
    scene.Frame(kFrame);
    // Both entries come from one frame: a wait for the end of the frame that begins during a frame
    // ends with that same frame.
    EXPECT_EQ(order, (std::vector<std::string> { "until", "end of frame" }));
}

TEST_F(SceneFixture, TheSceneNeedsAFrameOnlyWhenSomethingIsDueOrMoving)
{
    // Infinity is the answer when nothing is pending, so the loop may sleep until something else
    // wakes it.
    constexpr double never = std::numeric_limits<double>::infinity();
    EXPECT_EQ(scene.SecondsUntilNeeded(), 0); // the worker has yet to start
    scene.Frame(kFrame);
    EXPECT_EQ(scene.SecondsUntilNeeded(), never);
    worker->Invoke("Tick", 2.0, [] {});
    EXPECT_NEAR(scene.SecondsUntilNeeded(), 2.0, 1e-9);
    scene.GetClock().SetTimeScale(0.5); // game time runs at half speed
    // The answer is in real seconds: two seconds of game time at half speed take four.
    EXPECT_NEAR(scene.SecondsUntilNeeded(), 4.0, 1e-9);
    worker->StartRoutine("child", worker->Child()); // waits a quarter of a real second
    // The nearest wait wins, here a quarter of a real second against four.
    EXPECT_NEAR(scene.SecondsUntilNeeded(), 0.25, 1e-9);
    Run(0.25);
    EXPECT_FALSE(worker->IsRoutineRunning("child"));
    EXPECT_NEAR(scene.SecondsUntilNeeded(), 4.0 - 0.25, 1e-6);
    scene.KeepAwake();
    EXPECT_EQ(scene.SecondsUntilNeeded(), 0);
    scene.Frame(kFrame); // asked for one frame only
    EXPECT_GT(scene.SecondsUntilNeeded(), 3.0);
    worker->StartRoutine("forever", worker->Forever());
    // A routine that waits for the next frame needs every frame, so the answer is 0 for as long as
    // it runs.
    EXPECT_EQ(scene.SecondsUntilNeeded(), 0);
    worker->StopRoutine("forever");
    scene.Frame(kFrame);
    scene.GetClock().SetTimeScale(0); // a paused clock never brings the call due
    EXPECT_EQ(scene.SecondsUntilNeeded(), never);
}

TEST(Scene, PhaseHooksCanBeRemovedAndAddedWhileTheyRun)
{
    Scene scene;
    std::vector<std::string> calls;
    // Declared before the first hook, which captures it by reference, and filled in once the
    // second hook has been added.
    Scene::PhaseHookId second = 0;
    scene.AddPhaseHook(FramePhase::Input, [&] {
        calls.push_back("first");
        scene.RemovePhaseHook(second);
        // Enough new hooks to move the list while this one runs.
        for (int i = 0; i < 16; ++i)
            scene.AddPhaseHook(FramePhase::Update, [] {});
    });
    second = scene.AddPhaseHook(FramePhase::Input, [&] { calls.push_back("second"); });
    const Scene::PhaseHookId third = scene.AddPhaseHook(FramePhase::Input, [&] {
        calls.push_back("third");
        scene.AddPhaseHook(FramePhase::Input, [&] { calls.push_back("added"); });
    });
    scene.Frame(kFrame);
    // The second hook is removed before its turn and never runs. The one added during the phase
    // still runs in that phase, after those already in the list.
    EXPECT_EQ(calls, (std::vector<std::string> { "first", "third", "added" }));
    scene.RemovePhaseHook(third);
    // First and added remain. The sixteen extra hooks went to the Update phase and do not count
    // here.
    EXPECT_EQ(scene.PhaseHookCount(FramePhase::Input), 2u);
}

} // namespace
} // namespace tessivo
