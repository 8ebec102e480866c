/*
 * Places a coin effect when it is enabled: it queues the sound, settles which target counts and
 * moves its own rect there.
 */
#include "shell/setCoinAnimTarget.h"

#include "engine/ui/RectTransform.h"
#include "shell/UIAudioController.h"

namespace tessivo {

void setCoinAnimTarget::OnEnable()
{
    // A missing audio controller or an empty name skips the sound only; the move still happens.
    if (auto* sound = UIAudioController::Instance(); sound && !coinSound.empty())
        sound->OnPlayAudioOneShot(coinSound, 0.5f);
    // This has to come before the move, which reads target. AnimTarget overwrites it for good, and
    // if neither resolves the object stays where it is.
    if (RectTransform* anim = AnimTarget.Get(Owner()))
        target.Set(anim);
    if (RectTransform* to = target.Get(Owner()))
        RectOf(Owner()).SetWorldPosition(to->WorldPosition());
}

const PropertyTable& setCoinAnimTarget::Properties()
{
    using P = PropertyOf<setCoinAnimTarget>;
    static const PropertyTable table {
        P::Path("target", &setCoinAnimTarget::target),
        P::Path("AnimTarget", &setCoinAnimTarget::AnimTarget),
        P::Field("coinSound", &setCoinAnimTarget::coinSound),
    };
    return table;
}

} // namespace tessivo
