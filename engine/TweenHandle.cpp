/*
 * Carries out the calls made on a tween or sequence handle. Each call looks its record up afresh
 * through Record, so a stale or default handle changes nothing, and the setters still return the
 * handle so that a chain goes on.
 */
#include "engine/TweenHandle.h"

#include "engine/Tween.h"
#include "engine/TweenManager.h"
#include "engine/TweenRecord.h"
#include "engine/TweenSequence.h"

#include <algorithm>
#include <utility>

namespace tessivo {

// Null for a default handle, which has no manager, and for a slot whose generation has moved on
// since the handle was made.
template <typename Self>
TweenRecord* TweenHandle<Self>::Record() const
{
    return m_manager ? m_manager->Resolve(m_index, m_generation) : nullptr;
}

template <typename Self>
Self& TweenHandle<Self>::SetId(std::string id)
{
    if (TweenRecord* r = Record())
        r->id = std::move(id);
    return Me();
}

template <typename Self>
Self& TweenHandle<Self>::SetDelay(float seconds)
{
    if (TweenRecord* r = Record())
        r->delay = std::max(0.f, seconds);
    return Me();
}

template <typename Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type)
{
    if (TweenRecord* r = Record()) {
        // Any negative count becomes -1, the endless mark, and 0 becomes 1: -5 gives -1, 0 gives
        // 1, 3 gives 3.
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = type;
    }
    return Me();
}

template <typename Self>
Self& TweenHandle<Self>::SetUnscaled(bool unscaled)
{
    if (TweenRecord* r = Record())
        r->unscaled = unscaled;
    return Me();
}

template <typename Self>
Self& TweenHandle<Self>::SetTarget(ObjectId target)
{
    if (TweenRecord* r = Record())
        r->target = target;
    return Me();
}

template <typename Self>
Self& TweenHandle<Self>::SetActiveWhile(std::function<bool()> isActive)
{
    if (TweenRecord* r = Record())
        r->activeWhile = std::move(isActive);
    return Me();
}

template <typename Self>
Self& TweenHandle<Self>::OnStart(std::function<void()> callback)
{
    if (TweenRecord* r = Record())
        r->onStart = std::move(callback);
    return Me();
}

template <typename Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback)
{
    if (TweenRecord* r = Record())
        r->onUpdate = std::move(callback);
    return Me();
}

template <typename Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback)
{
    if (TweenRecord* r = Record())
        r->onComplete = std::move(callback);
    return Me();
}

template <typename Self>
void TweenHandle<Self>::Kill(bool complete) const
{
    // KillRecord takes only the slot index, so the generation must be checked here, or a stale
    // handle could kill the tween now using that slot.
    if (Record())
        m_manager->KillRecord(m_index, complete);
}

template <typename Self>
void TweenHandle<Self>::Pause() const
{
    if (TweenRecord* r = Record())
        r->paused = true;
}

template <typename Self>
void TweenHandle<Self>::Play() const
{
    if (TweenRecord* r = Record())
        r->paused = false;
}

template <typename Self>
bool TweenHandle<Self>::IsActive() const
{
    return Record() != nullptr;
}

// Looks only at the pause flag: a tween still in its delay, or held by its activeWhile, counts as
// playing.
template <typename Self>
bool TweenHandle<Self>::IsPlaying() const
{
    const TweenRecord* r = Record();
    return r && !r->paused;
}

// The member bodies are visible in this source only, so each handle type has to be instantiated
// here; a new one needs its own line.
template class TweenHandle<Tween>;
template class TweenHandle<TweenSequence>;

} // namespace tessivo
