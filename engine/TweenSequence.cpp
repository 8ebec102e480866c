/*
 * Builds a timeline through a handle, leaving the placing of tweens and callbacks to the manager.
 * Each edit looks up the record first and does nothing without one, but still returns the handle
 * so a chain carries on. The record's duration serves as the current end of the timeline, so the
 * order of append calls decides where things land.
 */
#include "engine/TweenSequence.h"

#include "engine/TweenManager.h"
#include "engine/TweenRecord.h"

#include <algorithm>
#include <utility>

namespace tessivo {

TweenSequence& TweenSequence::Append(Tween tween)
{
    if (TweenRecord* r = Record())
        m_manager->PlaceInSequence(*r, r->duration, tween, true);
    return *this;
}

TweenSequence& TweenSequence::Join(Tween tween)
{
    if (TweenRecord* r = Record())
        m_manager->PlaceInSequence(*r, r->lastAppendAt, tween, false);
    return *this;
}

TweenSequence& TweenSequence::Insert(float at, Tween tween)
{
    if (TweenRecord* r = Record())
        m_manager->PlaceInSequence(*r, std::max(0.f, at), tween, false);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds)
{
    // Changes the duration directly, so it has to ask CanChange itself; a negative interval adds
    // nothing.
    if (TweenRecord* r = Record(); r && m_manager->CanChange(*r))
        r->duration += std::max(0.f, seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback)
{
    if (TweenRecord* r = Record())
        m_manager->PlaceCallback(*r, r->duration, std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float at, std::function<void()> callback)
{
    if (TweenRecord* r = Record())
        m_manager->PlaceCallback(*r, std::max(0.f, at), std::move(callback));
    return *this;
}

float TweenSequence::Duration() const
{
    const TweenRecord* r = Record();
    return r ? static_cast<float>(r->duration) : 0.f;
}

} // namespace tessivo
