#include "shell/animationTime.h"

#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/ui/Animator.h"

namespace tessivo {

void animationTime::Start()
{
    if (isRandomize) {
        // Seeded by the object, so each decoration of a row gets its own delay, the same in every run.
        const ObjectId id = Owner().Id();
        Random random((std::uint64_t { id.generation } << 32) | id.index);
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
