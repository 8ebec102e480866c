#include "shell/animationTime.h"

#include "engine/GameObject.h"
#include "engine/ui/Animator.h"

namespace tessivo {

void animationTime::Start()
{
    if (isRandomize) {
        Random random(seed);
        DelayTime = static_cast<float>(random.RangeInclusive(1, 5)) / 10;
    }
    StartRoutine("EnableAnimator", EnableAnimator());
}

Routine animationTime::EnableAnimator()
{
    co_await Wait::Seconds(DelayTime);
    if (auto* animator = Owner().GetComponent<Animator>())
        animator->SetEnabled(true);
}

const PropertyTable& animationTime::Properties()
{
    using P = PropertyOf<animationTime>;
    static const PropertyTable table {
        P::Field("DelayTime", &animationTime::DelayTime),
        P::Field("isRandomize", &animationTime::isRandomize),
    };
    return table;
}

} // namespace tessivo
