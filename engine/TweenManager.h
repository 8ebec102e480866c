#pragma once

#include "core/Handle.h"
#include "engine/Ease.h"
#include "engine/Tween.h"
#include "engine/TweenPath.h"
#include "engine/TweenSequence.h"
#include "engine/TweenerValue.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tessivo {

struct TweenRecord;

template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

// Owns and steps every tween of a scene. The scene calls Step once a frame;
// tweens advance in creation order, so their callbacks do too. Tweens made
// during a step start moving on the next one. Anything may be killed from any
// callback: records are only freed once the step is over.
//
// Timing: a tween starts on the first step at which its delay has run out
// (reading its start value then) and ends on the step at which its time
// reaches delay + duration x loops, with its end value written exactly.
// Frame deltas summed up never hit an end exactly, so times within 10 us of
// an end count as having reached it.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Room reserved up front. Going past it grows it (one warning per kind), never drops a tween.
    void SetCapacity(std::size_t tweens, std::size_t sequences);
    std::size_t TweenCapacity() const { return m_tweenCapacity; }
    std::size_t SequenceCapacity() const { return m_sequenceCapacity; }
    std::size_t TweenCount() const { return m_tweenCount; }       // live tweens, in sequences too
    std::size_t SequenceCount() const { return m_sequenceCount; }

    // The ease of tweens that set none.
    void SetDefaultEase(Ease ease) { m_defaultEase = ease; }

    void Step(double scaledDelta, double unscaledDelta);

    // From the value read at start to `end`.
    template <TweenValue T>
    Tween To(std::type_identity_t<TweenGetter<T>> get, std::type_identity_t<TweenSetter<T>> set, T end, float duration);
    // From `start` to the value read at start.
    template <TweenValue T>
    Tween From(std::type_identity_t<TweenGetter<T>> get, std::type_identity_t<TweenSetter<T>> set, T start, float duration);
    // Between two given values, each handed to onValue.
    template <TweenValue T>
    Tween FromTo(T from, T to, float duration, std::type_identity_t<TweenSetter<T>> onValue);

    // From the value read at start through the waypoints, walked by arc length.
    Tween Path(TweenGetter<Vec3> get, TweenSetter<Vec3> set, std::vector<Vec3> waypoints, float duration,
               PathType type = PathType::CatmullRom, int resolution = 10);
    Tween Path(TweenGetter<Vec2> get, TweenSetter<Vec2> set, std::vector<Vec2> waypoints, float duration,
               PathType type = PathType::CatmullRom, int resolution = 10);

    // A tween driving a tweener of one's own (a component property, say).
    Tween Run(std::unique_ptr<Tweener> tweener, float duration) { return MakeTween(std::move(tweener), duration); }

    // A tween with nothing to move: OnComplete runs after `seconds`.
    Tween DelayedCall(float seconds, std::function<void()> callback);
    TweenSequence Sequence();

    // By id: top-level tweens and sequences only; a tween in a sequence is
    // driven through its sequence. Each returns how many it touched.
    int Kill(std::string_view id, bool complete = false);
    int KillTarget(ObjectId target, bool complete = false);
    int KillAll(bool complete = false);
    int Pause(std::string_view id);
    int Play(std::string_view id);
    bool IsTweening(std::string_view id, bool playingOnly = false) const;

private:
    template <typename Self> friend class TweenHandle;
    friend class Tween;
    friend class TweenSequence;

    TweenRecord* Resolve(std::uint32_t index, std::uint32_t generation) const;
    std::uint32_t Create(bool sequence, std::unique_ptr<Tweener> tweener, double duration);
    Tween MakeTween(std::unique_ptr<Tweener> tweener, float duration);
    void KillRecord(std::uint32_t index, bool complete);
    void Retire(std::uint32_t index);
    void Flush();
    template <typename Match, typename Act> int ForEachTopLevel(Match match, Act act);

    bool Start(TweenRecord& r);
    void Goto(TweenRecord& r, double time);
    void Finish(TweenRecord& r);
    void Pose(TweenRecord& r, double time);
    void PlaySequence(TweenRecord& seq, int loop, double local);
    void RenderTimeline(TweenRecord& seq, int loop, double local);
    void RewindChildren(TweenRecord& seq);
    bool TargetGone(std::uint32_t index);
    void Call(TweenRecord& r, std::function<void()> TweenRecord::* which);
    bool CanChange(const TweenRecord& seq) const;
    void PlaceInSequence(TweenRecord& seq, double at, const Tween& tween, bool append);
    void PlaceCallback(TweenRecord& seq, double at, std::function<void()> callback);

    std::vector<std::unique_ptr<TweenRecord>> m_slots;
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint32_t> m_order; // top-level records in creation order
    std::vector<std::uint32_t> m_retired;
    bool m_orderDirty = false;
    int m_busy = 0; // >0 while user code may be running: frees wait
    std::size_t m_tweenCapacity = 200;
    std::size_t m_sequenceCapacity = 50;
    std::size_t m_tweenCount = 0;
    std::size_t m_sequenceCount = 0;
    bool m_tweenWarned = false;
    bool m_sequenceWarned = false;
    Ease m_defaultEase = Ease::OutQuad;
};

} // namespace tessivo
