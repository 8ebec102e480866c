#pragma once

#include <optional>
#include <string_view>

namespace tessivo {

// The easing curves of the tween library. Each maps progress t in [0, 1] to an
// eased progress that is exactly 0 at 0 and exactly 1 at 1; Back overshoots
// in between.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

float Evaluate(Ease ease, float t);

// Names as written in data files ("OutBack"); matching is exact.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

} // namespace tessivo
