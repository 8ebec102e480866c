/*
 * Maps a tween's progress to eased progress and converts curves to and from their data-file names.
 * Evaluate settles both ends first, then picks one formula per curve; the power curves share three
 * helpers and the bounce curves are all built from OutBounce. The name functions treat a position
 * in kNames as the enum value, so that table and Ease must keep the same order.
 */
#include "engine/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace tessivo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// "OutSine" sits at index 2 because Ease::OutSine has the value 2. A curve added, removed or moved
// in one list needs the same change in the other.
constexpr std::array<std::string_view, 25> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};

// Four parabolas joined end to end. The first reaches 1 at t = 1/2.75, since n is d squared; the
// later ones shift t to their own centre and lift the result. At t = 0.5 the second applies:
// 7.5625 * (0.5 - 0.54545)^2 + 0.75 = 0.765625.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In, Out and InOut of t^power share one shape.
float InPow(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float OutPow(float t, int power) { return 1 - std::pow(1 - t, static_cast<float>(power)); }
// The factor 2^(power-1) makes the halves meet at 0.5: for power 3, 4 * 0.125 = 0.5 from the left
// and 1 - 1/2 from the right.
float InOutPow(float t, int power)
{
    return t < 0.5f ? std::pow(2.f, static_cast<float>(power - 1)) * std::pow(t, static_cast<float>(power))
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(power)) / 2;
}

} // namespace

float Evaluate(Ease ease, float t)
{
    // Pinned ends: tweens rely on landing exactly on their end values.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // Near t = 0 this is still about 0.001 (2^-10), so the exact 0 comes from the early return
    // above.
    case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    // Dips below 0 before rising: t = 0.5 gives about -0.088.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
        const float u = 2 * t;
        return t < 0.5f ? u * u * ((kBackInOut + 1) * u - kBackInOut) / 2
                        : ((u - 2) * (u - 2) * ((kBackInOut + 1) * (u - 2) + kBackInOut) + 2) / 2;
    }
    // An In bounce is the Out bounce with time and value reversed.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

std::optional<Ease> ParseEase(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseName(Ease ease)
{
    // A negative value becomes a huge index here, so the one bounds check covers both sides.
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view {};
}

} // namespace tessivo
