/*
 * Checks the easing curves at points worked out by hand, at and beyond both ends, and through
 * their names. Evaluate maps a time from 0 to 1 onto a curve, and EaseName and ParseEase turn a
 * curve into text and back.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

namespace tessivo {

namespace {
// Kept by hand: a new curve must be added here, or the checks of ends and names will pass it by.
constexpr Ease kAll[] = {
    Ease::Linear,  Ease::InSine,    Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad,
    Ease::InCubic, Ease::OutCubic,  Ease::InOutCubic, Ease::InQuart,  Ease::OutQuart,   Ease::InOutQuart, Ease::InQuint,
    Ease::OutQuint, Ease::InOutQuint, Ease::InExpo, Ease::OutExpo,    Ease::InOutExpo,  Ease::InBack,     Ease::OutBack,
    Ease::InOutBack, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};
} // namespace

TEST(Ease, KnownValues)
{
    // The in, out and in-out forms can be derived from one another. OutBounce at 0.5 is 0.765625,
    // so InBounce there is 1 less that, 0.234375, and InOutBounce at 0.25 is half of it,
    // 0.1171875.
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked out by hand from the published curves (Back with overshoot 1.70158).
    const Case cases[] = {
        { Ease::Linear, 0.3f, 0.3f },
        { Ease::InSine, 0.5f, 0.2928932f },
        { Ease::OutSine, 0.5f, 0.7071068f },
        { Ease::InOutSine, 0.25f, 0.1464466f },
        { Ease::InQuad, 0.5f, 0.25f },
        { Ease::OutQuad, 0.5f, 0.75f },
        { Ease::InOutQuad, 0.25f, 0.125f },
        { Ease::InOutQuad, 0.75f, 0.875f },
        { Ease::InCubic, 0.5f, 0.125f },
        { Ease::OutCubic, 0.5f, 0.875f },
        { Ease::InOutCubic, 0.75f, 0.9375f },
        { Ease::InQuart, 0.5f, 0.0625f },
        { Ease::OutQuart, 0.5f, 0.9375f },
        { Ease::InOutQuart, 0.25f, 0.03125f },
        { Ease::InQuint, 0.5f, 0.03125f },
        { Ease::OutQuint, 0.5f, 0.96875f },
        { Ease::InOutQuint, 0.75f, 0.984375f },
        { Ease::InExpo, 0.5f, 0.03125f },
        { Ease::OutExpo, 0.5f, 0.96875f },
        { Ease::InOutExpo, 0.25f, 0.015625f },
        { Ease::InBack, 0.5f, -0.0876975f },
        { Ease::OutBack, 0.5f, 1.0876975f },
        { Ease::InOutBack, 0.25f, -0.0996818f },
        { Ease::OutBounce, 0.25f, 0.47265625f },
        { Ease::OutBounce, 0.5f, 0.765625f },
        { Ease::OutBounce, 0.9f, 0.988125f },
        { Ease::InBounce, 0.5f, 0.234375f },
        { Ease::InOutBounce, 0.25f, 0.1171875f },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, EndsAreExactAndOutsideIsClamped)
{
    for (Ease ease : kAll) {
        // Compared exactly, since an animation has to finish on its target value and not merely
        // near it.
        EXPECT_EQ(Evaluate(ease, 0.f), 0.f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.f), 1.f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.f) << EaseName(ease);
        // Close to the ends the curve is close to them too (no jump at the pinned ends).
        EXPECT_NEAR(Evaluate(ease, 1e-4f), 0.f, 2e-3f) << EaseName(ease);
        // The tolerance leaves room for the exponential curves, whose formula does not quite reach
        // its ends: OutExpo stops 2 to the power of -10 short, about 0.00098.
        EXPECT_NEAR(Evaluate(ease, 1 - 1e-4f), 1.f, 2e-3f) << EaseName(ease);
    }
}

TEST(Ease, NamesRoundTrip)
{
    for (Ease ease : kAll)
        EXPECT_EQ(ParseEase(EaseName(ease)), ease);
    EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
    // Names are case-sensitive, and an unknown or empty one gives no value rather than a default
    // curve.
    EXPECT_FALSE(ParseEase("outback"));
    EXPECT_FALSE(ParseEase("OutElastic"));
    EXPECT_FALSE(ParseEase(""));
}

} // namespace tessivo
