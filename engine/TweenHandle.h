#pragma once

#include "core/Handle.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tessivo {

class TweenManager;
struct TweenRecord;

enum class LoopType {
    Restart, // every loop plays from the start again
    Yoyo,    // odd loops play backwards
};

// What tween and sequence handles share: a small copyable value naming a
// record of its manager by slot and generation. Once the tween finishes or is
// killed every handle to it goes stale and does nothing, so screens may keep
// handles around without tracking lifetimes. A handle must not outlive its
// manager.
template <typename Self>
class TweenHandle {
public:
    TweenHandle() = default;

    Self& SetId(std::string id);
    Self& SetDelay(float seconds);
    Self& SetLoops(int loops, LoopType type = LoopType::Restart); // loops -1: endless
    Self& SetUnscaled(bool unscaled = true);
    // Dies with this object: checked before every step, so no setter runs on a freed object.
    Self& SetTarget(ObjectId target);
    // Holds still while this returns false (an inactive screen, say).
    Self& SetActiveWhile(std::function<bool()> isActive);
    Self& OnStart(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);
    Self& OnComplete(std::function<void()> callback);

    // complete: jump to the end and run OnComplete; a plain kill runs nothing.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;

    bool IsActive() const;
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

protected:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : m_manager(manager), m_index(index), m_generation(generation) {}

    TweenRecord* Record() const;
    Self& Me() { return static_cast<Self&>(*this); }

    TweenManager* m_manager = nullptr;
    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

} // namespace tessivo
