/*
 * Drives a tween manager by hand, one Step at a time, and checks the values, callbacks and counts
 * it leaves behind, so timing is decided by the test and no real clock is involved. Tweens read
 * and write local variables through getter and setter lambdas that capture them by reference; a
 * test creates tweens, steps the manager, then looks at those locals. Where a test compares floats
 * for exact equality mid-run, it steps by 0.25 s, which binary floating point holds exactly.
 * Tweens are also checked inside sequences, and path geometry is tested on its own without a
 * manager.
 */
#include "core/LogCapture.h"
#include "engine/TweenManager.h"

#include "core/Handle.h"
#include "core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tessivo {

namespace {

constexpr double kFrame = 1.0 / 60;

// Google Test builds a new fixture for each TEST_F, so ids, slots and capacity never carry over
// from one test to the next.
class TweenTest : public ::testing::Test {
protected:
    // Steps n frames of dt game time; unscaled time always runs at dt.
    void Run(int frames, double dt = kFrame, double timeScale = 1)
    {
        // Step takes scaled time first and unscaled time second. With timeScale 0 the first is 0
        // and the second still dt, which is how a paused game is imitated.
        for (int i = 0; i < frames; ++i)
            m_tweens.Step(dt * timeScale, dt);
    }

    // Both lambdas keep a reference to value, so the variable must outlive the last Step that
    // still runs the tween. Linear easing makes expected values plain fractions: 0 to 1 over 2 s
    // is 0.25 after 30 frames.
    Tween Float(float& value, float end, float duration)
    {
        return m_tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
    }

    TweenManager m_tweens;
};

// An Object has an Id that can be given to SetTarget, which lets a test destroy the tween's owner
// while the tween is still running.
struct Widget : Object {
    float alpha = 0;
};

} // namespace

TEST_F(TweenTest, PopupPanelLandsExactlyOnOneAtFourTenths)
{
    Vec3 scale { 0, 0, 0 };
    // The callbacks capture frame by reference, so the loop below must count with this very
    // variable; -1 means the callback has not run.
    int frame = 0, startFrame = -1, completeFrame = -1;
    float peak = 0;
    m_tweens.To([&] { return scale; }, [&](Vec3 s) { scale = s; peak = std::max(peak, s.x); }, Vec3 { 1, 1, 1 }, 0.3f)
        .SetDelay(0.1f)
        .SetEase(Ease::OutBack)
        .OnStart([&] { startFrame = frame; })
        .OnComplete([&] { completeFrame = frame; });

    for (frame = 1; frame <= 30; ++frame) {
        m_tweens.Step(kFrame, kFrame);
        // One frame before the end: the delay takes 0.1 * 60 = 6 frames and the tween 0.3 * 60 =
        // 18, so completion is due on frame 24 and no sooner.
        if (frame == 23) {
            EXPECT_NE(scale, (Vec3 { 1, 1, 1 }));
            EXPECT_EQ(completeFrame, -1);
        }
    }
    EXPECT_EQ(startFrame, 6);
    EXPECT_EQ(completeFrame, 24);
    EXPECT_EQ(scale, (Vec3 { 1, 1, 1 })); // exactly, not approximately
    EXPECT_GT(peak, 1.05f);                // OutBack overshoots on the way
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEndsAndFromRunsTowardsIt)
{
    float x = 0, alpha = 1;
    Float(x, 10, 1).SetDelay(0.5f);
    // From takes the other end as its argument: alpha jumps to 0 and runs up to the 1 the getter
    // returned. With no delay, the four steps up to the check make its full second.
    m_tweens.From([&] { return alpha; }, [&](float a) { alpha = a; }, 0.f, 1).SetEase(Ease::Linear);

    Run(1, 0.25);
    x = 5; // moved by someone else during the delay
    Run(1, 0.25);
    // The delay ended on the step before, with x at 5. Two more steps are half of the 1 s
    // duration: 5 + (10 - 5) * 0.5 = 7.5. A start read at creation would give 5.
    Run(2, 0.25);
    EXPECT_FLOAT_EQ(x, 7.5f); // half way from 5, not from 0
    EXPECT_EQ(alpha, 1.f);    // From: back at the value it found
    Run(2, 0.25);
    EXPECT_EQ(x, 10.f);
}

TEST_F(TweenTest, KillByIdStopsWithoutCompletingAndCompleteJumpsToTheEnd)
{
    float ring = 0, volumeA = 1, volumeB = 1;
    int ringDone = 0, fadesDone = 0;
    Float(ring, 1, 0.5f).SetId("ScoreProgressBar").OnComplete([&] { ++ringDone; });
    Float(volumeA, 0, 2).SetId("Music").OnComplete([&] { ++fadesDone; });
    Float(volumeB, 0.3f, 2).SetId("Music").OnComplete([&] { ++fadesDone; });

    Run(15);
    // Without the second argument Kill leaves the value where it is, here about 0.5 after 15 of 30
    // frames, and skips OnComplete. With true it writes the end value and runs OnComplete. Either
    // way it returns how many tweens matched.
    EXPECT_EQ(m_tweens.Kill("ScoreProgressBar"), 1);
    const float frozen = ring;
    EXPECT_EQ(m_tweens.Kill("Music", true), 2); // both fades that share the id
    EXPECT_EQ(volumeA, 0.f);
    EXPECT_EQ(volumeB, 0.3f);
    EXPECT_EQ(fadesDone, 2);

    Run(60);
    EXPECT_EQ(ring, frozen);
    EXPECT_EQ(ringDone, 0);
    EXPECT_EQ(fadesDone, 2);
    EXPECT_FALSE(m_tweens.IsTweening("ScoreProgressBar"));
    EXPECT_FALSE(m_tweens.IsTweening("Music"));
    EXPECT_EQ(m_tweens.Kill("Music"), 0);
}

TEST_F(TweenTest, PauseAndPlayById)
{
    float bar = 1;
    Float(bar, 0, 5).SetId("MultiplierBar");
    Run(60);
    EXPECT_EQ(m_tweens.Pause("MultiplierBar"), 1);
    const float paused = bar;
    Run(120);
    EXPECT_EQ(bar, paused);
    EXPECT_TRUE(m_tweens.IsTweening("MultiplierBar"));
    // With true as second argument a paused tween does not count; without it, being alive is
    // enough.
    EXPECT_FALSE(m_tweens.IsTweening("MultiplierBar", true));

    m_tweens.Play("MultiplierBar");
    // 60 frames before the pause and 239 now make 299 of the 300 that 5 s needs, so the bar must
    // still be just above 0. The 120 paused frames add nothing.
    Run(239);
    EXPECT_GT(bar, 0.f);
    Run(1); // five seconds of play in all
    EXPECT_EQ(bar, 0.f);
    EXPECT_FALSE(m_tweens.IsTweening("MultiplierBar"));
}

TEST_F(TweenTest, LoopValues)
{
    // A loop is one pass, so a yoyo with 2 loops goes out and back and ends at 0, and with 3 ends
    // at 10. At an inner boundary Restart already shows the new pass's 0; only the last pass shows
    // 10. The repeated final entry checks that the value stays put after the end.
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> values; // after each 0.25 s
    };
    const Case cases[] = {
        { LoopType::Yoyo, 2, { 2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 0 } },
        { LoopType::Yoyo, 3, { 2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10, 10 } },
        { LoopType::Restart, 2, { 2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10, 10 } },
    };
    for (const Case& c : cases) {
        TweenManager tweens;
        // Starts outside the 0 to 10 range, so a step that never reached the setter would show up
        // in seen.
        float v = -1;
        int done = 0;
        tweens.FromTo(0.f, 10.f, 1, [&](float x) { v = x; }).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++done; });
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            tweens.Step(0.25, 0.25);
            seen.push_back(v);
        }
        EXPECT_EQ(seen, c.values) << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart");
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenTest, EndlessYoyoEasesBothWaysAndOnlyStopsWhenKilled)
{
    float pulse = 1;
    Tween tween = m_tweens.To([&] { return pulse; }, [&](float v) { pulse = v; }, 1.2f, 0.5f)
                      .SetEase(Ease::InQuad)
                      .SetLoops(-1, LoopType::Yoyo);
    Run(1, 0.25);
    EXPECT_FLOAT_EQ(pulse, 1.05f); // 1 + 0.2 * 0.25
    // At 0.75 s the second pass is half done, and progress is mirrored before easing: InQuad of
    // 0.5 is 0.25 again. Easing the way back afresh from 1.2 would give 1.15 instead.
    Run(2, 0.25);
    EXPECT_FLOAT_EQ(pulse, 1.05f); // same eased point on the way back
    Run(400, 0.25);
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused)
{
    float scaled = 0, unscaled = 0;
    int called = 0;
    Float(scaled, 1, 0.5f);
    Float(unscaled, 1, 0.5f).SetUnscaled();
    m_tweens.DelayedCall(0.5f, [&] { ++called; }).SetUnscaled();

    Run(30, kFrame, 0); // time scale 0
    EXPECT_EQ(scaled, 0.f);
    EXPECT_EQ(unscaled, 1.f);
    EXPECT_EQ(called, 1);
    // The scaled tween got no time at all so far, so it needs its whole 30 frames now.
    Run(30, kFrame, 1);
    EXPECT_EQ(scaled, 1.f);
}

TEST_F(TweenTest, DiesWithItsTargetBeforeTheSetterCanRun)
{
    auto widget = std::make_unique<Widget>();
    Widget* raw = widget.get();
    int completed = 0, setterCalls = 0;
    // The lambdas hold a bare pointer that cannot tell when the widget is gone. SetTarget gives
    // the manager the id to check before it calls them.
    Tween fade = m_tweens.To([raw] { return raw->alpha; }, [raw, &setterCalls](float a) { ++setterCalls; raw->alpha = a; }, 1.f, 1)
                     .SetTarget(widget->Id())
                     .OnComplete([&] { ++completed; });
    Run(10);
    EXPECT_EQ(setterCalls, 10);
    widget.reset(); // the setter would now write freed memory
    Run(60);
    EXPECT_EQ(setterCalls, 10);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(m_tweens.TweenCount(), 0u);

    // In a sequence only the tween of the dead object drops out; the rest plays on.
    auto icon = std::make_unique<Widget>();
    Widget* iconRaw = icon.get();
    float other = 0;
    int sequenceDone = 0, iconCalls = 0;
    // Both tweens share the same second. The icon dies after 10 frames, and the 60 that follow
    // carry the other past its 60-frame end, so the sequence still completes.
    m_tweens.Sequence()
        .Append(m_tweens.To([iconRaw] { return iconRaw->alpha; }, [iconRaw, &iconCalls](float a) { ++iconCalls; iconRaw->alpha = a; }, 1.f, 1)
                    .SetTarget(icon->Id()))
        .Join(Float(other, 1, 1))
        .OnComplete([&] { ++sequenceDone; });
    Run(10);
    EXPECT_EQ(iconCalls, 10);
    icon.reset();
    Run(60);
    EXPECT_EQ(iconCalls, 10);
    EXPECT_EQ(other, 1.f);
    EXPECT_EQ(sequenceDone, 1);
}

TEST_F(TweenTest, HoldsStillWhileItsObjectIsInactive)
{
    bool active = false;
    float x = 0;
    // The condition is a callable asked again while stepping, so flipping the local is enough to
    // release the tween. It then needs its full 60 frames.
    Float(x, 1, 1).SetActiveWhile([&] { return active; });
    Run(30);
    EXPECT_EQ(x, 0.f);
    active = true;
    Run(60);
    EXPECT_EQ(x, 1.f);
}

TEST_F(TweenTest, CallbacksMayKillTweensMidStep)
{
    float a = 0, b = 0, c = 0, d = 0;
    int bDone = 0, dUpdates = 0;
    // Declared empty first because the lambdas below capture these handles by reference, before or
    // while the tween they will name is created.
    Tween tb;
    Tween td;
    // a ends first and kills b, which comes after it this very step.
    Float(a, 1, 0.5f).OnComplete([&] { tb.Kill(); });
    tb = Float(b, 1, 2).OnComplete([&] { ++bDone; });
    // c kills itself from its own update; d kills itself and then c again.
    Tween tc = Float(c, 1, 1);
    // Set in a separate statement so that tc already holds its handle. On the first frame c is
    // only about 0.017, so this kill does not fire before d's update completes c.
    tc.OnUpdate([&] { if (c > 0.25f) tc.Kill(); });
    td = Float(d, 1, 1).OnUpdate([&] { ++dUpdates; td.Kill(true); tc.Kill(true); });

    Run(30);
    const float bAtKill = b;
    Run(120);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, bAtKill);
    EXPECT_LT(b, 1.f);
    EXPECT_EQ(bDone, 0);
    EXPECT_EQ(d, 1.f);
    EXPECT_EQ(dUpdates, 1); // a running update is not entered again by its own completion
    EXPECT_EQ(c, 1.f);      // completed by d before it could kill itself
    EXPECT_EQ(m_tweens.TweenCount(), 0u);
}

TEST_F(TweenTest, CompletionsRunInCreationOrderEvenInReusedSlots)
{
    std::vector<std::string> order;
    float sink = 0;
    Tween early = Float(sink, 1, 5);
    m_tweens.DelayedCall(0.5f, [&] { order.push_back("first"); });
    early.Kill(); // frees the lowest slot for the next tween
    m_tweens.DelayedCall(0.5f, [&] { order.push_back("second"); });
    m_tweens.DelayedCall(0.5f, [&] { order.push_back("third"); });
    // All three calls fall due on frame 30, so their order comes from the manager alone. The
    // second may sit in a lower slot than the first, and walking slots by index would then swap
    // them.
    Run(30);
    EXPECT_EQ(order, (std::vector<std::string> { "first", "second", "third" }));
}

TEST_F(TweenTest, StaleHandlesDoNothing)
{
    float x = 0, y = 0;
    Tween old = Float(x, 1, 0.1f);
    Run(10);
    EXPECT_FALSE(old.IsActive());
    Tween fresh = Float(y, 1, 1); // may take the old slot
    // The 0.1 s tween ended after 6 frames. If a handle were matched by slot alone, these calls
    // would finish, rename or pause the fresh tween; y at 0.5 after 30 frames shows it was left
    // alone.
    old.Kill(true);
    old.SetId("Other").Pause();
    Run(30);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_FALSE(m_tweens.IsTweening("Other"));
    EXPECT_FALSE(Tween {}.IsActive());
}

TEST_F(TweenTest, SequenceTimeline)
{
    float x = 0, y = 0, z = 0;
    std::vector<std::string> events;
    double now = 0;
    // what is captured by value since the parameter is gone once mark returns; now is captured by
    // reference so the event carries the time of the step that fired it. std::to_string prints six
    // decimals, hence "0.500000".
    auto mark = [&](std::string what) { return [&events, &now, what] { events.push_back(what + "@" + std::to_string(now)); }; };

    TweenSequence seq = m_tweens.Sequence();
    seq.SetId("Intro").OnComplete(mark("done"));
    // Append and AppendInterval extend the end, Join shares the start of the tween appended before
    // it, and Insert uses an absolute time. The length is 1 + 0.5 + 1 = 2.5, as the joined and
    // inserted tweens end inside it.
    seq.Append(Float(x, 1, 1))              // 0 .. 1
        .Join(Float(y, 1, 0.5f).OnComplete(mark("y")))   // 0 .. 0.5
        .AppendInterval(0.5f)               // 1 .. 1.5
        .AppendCallback(mark("call"))       // 1.5
        .Append(Float(x, 3, 1))             // 1.5 .. 2.5, from wherever x is then
        .Insert(0.25f, Float(z, 1, 0.25f)); // 0.25 .. 0.5
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    // "y" is only a label handed to mark, never an id.
    EXPECT_FALSE(m_tweens.IsTweening("y"));

    std::vector<float> xs;
    for (int i = 1; i <= 12; ++i) {
        // Must be set before Step, because the callbacks read it while Step runs.
        now = i * 0.25;
        m_tweens.Step(0.25, 0.25);
        xs.push_back(x);
        if (i == 2) {
            EXPECT_EQ(y, 1.f);
            EXPECT_EQ(z, 1.f);
        }
    }
    // The second x tween starts at 1.5 s from the 1 the first left, so it climbs by 0.5 a step. A
    // start read when the sequence was built would be 0 and give 0.75 first.
    EXPECT_EQ(xs, (std::vector<float> { 0.25f, 0.5f, 0.75f, 1, 1, 1, 1.5f, 2, 2.5f, 3, 3, 3 }));
    EXPECT_EQ(events, (std::vector<std::string> { "y@0.500000", "call@1.500000", "done@2.500000" }));
    EXPECT_FALSE(m_tweens.IsTweening("Intro"));
    EXPECT_EQ(m_tweens.TweenCount(), 0u);
    EXPECT_EQ(m_tweens.SequenceCount(), 0u);
}

TEST_F(TweenTest, SequenceLoopsDelayAndKill)
{
    float x = 0;
    int calls = 0, done = 0;
    TweenSequence seq = m_tweens.Sequence();
    seq.Append(Float(x, 1, 1)).AppendCallback([&] { ++calls; }).SetLoops(2).SetDelay(0.5f).OnComplete([&] { ++done; });

    Run(2, 0.25);
    EXPECT_EQ(x, 0.f); // still in the delay
    Run(3, 0.25);
    EXPECT_FLOAT_EQ(x, 0.75f);
    Run(1, 0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(x, 0.f); // the second loop starts again from 0
    // The delay applies once, not per loop: this step already moves x. The whole run is 0.5 + 2 *
    // 1 = 2.5 s, or ten steps.
    Run(1, 0.25);
    EXPECT_FLOAT_EQ(x, 0.25f);
    Run(3, 0.25);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(done, 1);

    // Completing a sequence early runs what is left of its timeline.
    float y = 0;
    // Counts both the appended callback and OnComplete, so 2 means that each ran once.
    int ySteps = 0;
    TweenSequence other = m_tweens.Sequence();
    other.SetId("Panel").Append(Float(y, 1, 1)).AppendCallback([&] { ++ySteps; }).OnComplete([&] { ++ySteps; });
    Run(1, 0.25);
    m_tweens.Kill("Panel", true);
    EXPECT_EQ(y, 1.f);
    EXPECT_EQ(ySteps, 2);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, PathTweenPassesThroughItsWaypoints)
{
    Vec2 token { 0, 0 };
    const std::vector<Vec2> waypoints { { 1, 1 }, { 2, 0 }, { 3, 1 } };
    // The path begins at the token's current position, so the first chord runs from (0, 0) to (1,
    // 1).
    m_tweens.Path([&] { return token; }, [&](Vec2 p) { token = p; }, waypoints, 1, PathType::CatmullRom).SetEase(Ease::Linear);

    std::vector<float> closest(waypoints.size(), 1e9f);
    bool offTheChords = false;
    // The chords add up to about 4.24, so one of the 1000 steps covers roughly 0.004 to 0.005.
    // That is fine enough for some sample to fall within 0.01 of each waypoint.
    for (int i = 0; i < 1000; ++i) {
        m_tweens.Step(0.001, 0.001);
        for (std::size_t k = 0; k < waypoints.size(); ++k)
            closest[k] = std::min(closest[k], Vec2::Distance(token, waypoints[k]));
        // The straight path would have y == x on the first chord.
        if (token.x > 0.3f && token.x < 0.7f && std::fabs(token.y - token.x) > 0.02f)
            offTheChords = true;
    }
    for (float d : closest)
        EXPECT_LT(d, 0.01f);
    EXPECT_EQ(token, (Vec2 { 3, 1 }));
    EXPECT_TRUE(offTheChords);
}

TEST(TweenPath, ArcLengthAndWaypointFractions)
{
    struct Case {
        PathType type;
        std::vector<Vec3> points;
        float length; // < 0: only bounded below by the chords
    };
    const Case cases[] = {
        { PathType::Linear, { { 0, 0 }, { 3, 4 }, { 3, 4 }, { 3, 10 } }, 11 }, // the repeat is dropped
        { PathType::CatmullRom, { { 0, 0 }, { 1, 1 }, { 2, 0 }, { 3, 1 }, { 5, 5, 2 } }, -1 },
    };
    for (const Case& c : cases) {
        const TweenPath path(c.points, c.type, 10);
        if (c.length >= 0) {
            EXPECT_FLOAT_EQ(path.Length(), c.length);
        }
        float chords = 0;
        for (std::size_t i = 0; i < path.PointCount(); ++i) {
            // FractionAt and Evaluate must agree: the fraction given for a point leads back to
            // that point.
            EXPECT_LT(Vec3::Distance(path.Evaluate(path.FractionAt(i)), path.Point(i)), 1e-4f) << i;
            if (i > 0)
                chords += Vec3::Distance(path.Point(i - 1), path.Point(i));
        }
        // A curve through the points cannot be shorter than the straight chords between them; the
        // small margin is for float rounding.
        EXPECT_GE(path.Length(), chords - 1e-4f);
    }
    // Even pace: a quarter of the length is a quarter of the way along a straight path.
    const TweenPath straight({ { 0, 0 }, { 1, 0 }, { 4, 0 } }, PathType::Linear);
    // The length is 4, so a quarter is x = 1, the middle point. Giving each segment an equal share
    // would put 0.25 at x = 0.5.
    EXPECT_FLOAT_EQ(straight.Evaluate(0.25f).x, 1.f);
}

TEST_F(TweenTest, SpeedBasedDurationIsMeasuredAtStart)
{
    Vec2 pos { 0, 0 };
    int done = 0;
    m_tweens.To([&] { return pos; }, [&](Vec2 p) { pos = p; }, Vec2 { 30, 40 }, 25.f) // 50 units at 25 a second
        .SetSpeedBased()
        .SetDelay(0.5f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++done; });
    Run(1, 0.25);
    // From (15, 20) to (30, 40) is 25 units, 1 s at this speed, so the tween ends on the fourth
    // step after the delay. Measured at creation it would take 2 s and still be running.
    pos = { 15, 20 }; // half the way is gone before it starts: 1 s left
    Run(1, 0.25);
    Run(3, 0.25);
    EXPECT_EQ(done, 0);
    Run(1, 0.25);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(pos, (Vec2 { 30, 40 }));
}

TEST_F(TweenTest, GoingPastCapacityGrowsWithOneWarning)
{
    LogCapture log;
    m_tweens.SetCapacity(2, 1);
    float values[6] = {};
    // The loop variable has to be a reference: Float binds to it, and a copy would be gone before
    // the first step.
    for (float& v : values)
        Float(v, 1, 0.5f);
    m_tweens.Sequence().AppendInterval(0.1f);
    m_tweens.Sequence().AppendInterval(0.1f);
    int warnings = 0;
    for (const auto& line : log.Lines())
        warnings += line.level == LogLevel::Warning;
    // Six tweens against room for 2 and two sequences against room for 1; however often storage
    // grows, each kind warns once.
    EXPECT_EQ(warnings, 2); // one for tweens, one for sequences
    EXPECT_GE(m_tweens.TweenCapacity(), 6u);
    Run(30);
    for (float v : values)
        EXPECT_EQ(v, 1.f); // none dropped
}

} // namespace tessivo
