#include "engine/Tween.h"

#include "engine/TweenRecord.h"

namespace tessivo {

Tween& Tween::SetEase(Ease ease)
{
    if (TweenRecord* r = Record())
        r->ease = ease;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased)
{
    TweenRecord* r = Record();
    if (!r || r->started || r->speedBased == speedBased)
        return *this;
    // The number given as the duration is the speed until the tween starts.
    r->speedBased = speedBased;
    if (speedBased)
        r->speed = r->duration;
    else
        r->duration = r->speed;
    return *this;
}

} // namespace tessivo
