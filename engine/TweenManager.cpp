/*
 * Runs tweens and sequences from pooled TweenRecord slots. Create takes a slot and lists it in
 * m_order; Step advances the clocks of top-level records and hands them to Goto, which starts,
 * updates or finishes them, while a sequence drives its children from its own clock. Ending a
 * tween only retires it: its generation changes at once, so handles go stale, but the record is
 * wiped and its slot reused in Flush, once m_busy is back to 0. Callbacks may therefore start and
 * kill tweens while records are being walked.
 */
#include "engine/TweenManager.h"

#include "core/Log.h"
#include "engine/TweenRecord.h"
#include "engine/TweenerPath.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace tessivo {

namespace {

// Frame deltas summed up drift by rounding; an end this close counts as reached.
constexpr double kEps = 1e-5;

// A count rather than a flag, because scopes nest: a callback run by Step may call KillRecord, and
// only the outermost scope may let Flush do its work.
struct BusyScope {
    int& depth;
    explicit BusyScope(int& d) : depth(d) { ++depth; }
    ~BusyScope() { --depth; }
};

// Loops count from 0, so the second, fourth and so on play backwards.
bool Backward(const TweenRecord& r, int loop) { return r.loopType == LoopType::Yoyo && loop % 2 == 1; }

// An even number of yoyo loops ends where it began.
float EndFraction(const TweenRecord& r)
{
    return r.loopType == LoopType::Yoyo && !r.Endless() && r.loops % 2 == 0 ? 0.f : 1.f;
}

// Clamped before the cast, since a long-running endless tween could pass the range of int. The
// duration must not be 0; callers sort out lengths up to kEps first.
int LoopOf(double p, double duration) { return static_cast<int>(std::min(p / duration, static_cast<double>(INT_MAX - 1))); }

} // namespace

TweenManager::TweenManager() { SetCapacity(m_tweenCapacity, m_sequenceCapacity); }

TweenManager::~TweenManager() = default;

// Slots are only ever added. A smaller capacity frees nothing and merely lowers the count at which
// Create warns and grows.
void TweenManager::SetCapacity(std::size_t tweens, std::size_t sequences)
{
    m_tweenCapacity = std::max<std::size_t>(tweens, 1);
    m_sequenceCapacity = std::max<std::size_t>(sequences, 1);
    m_tweenWarned = m_sequenceWarned = false;
    // Records are made up front so that starting a tween in play allocates
    // only its tweener and callbacks.
    const std::size_t want = m_tweenCapacity + m_sequenceCapacity;
    m_slots.reserve(want);
    m_order.reserve(want);
    m_retired.reserve(want);
    m_free.reserve(want);
    const std::size_t before = m_slots.size();
    while (m_slots.size() < want)
        m_slots.push_back(std::make_unique<TweenRecord>());
    // Lowest slots first out of the free list.
    m_free.insert(m_free.begin(), m_slots.size() - before, 0);
    // Create pops from the back, so the new indices are laid in descending order: three first
    // slots give { 2, 1, 0 } and slot 0 goes out first. Slots that were free already stay at the
    // back and are used before the new ones.
    for (std::size_t k = 0; k < m_slots.size() - before; ++k)
        m_free[k] = static_cast<std::uint32_t>(m_slots.size() - 1 - k);
}

std::uint32_t TweenManager::Create(bool sequence, std::unique_ptr<Tweener> tweener, double duration)
{
    std::size_t& count = sequence ? m_sequenceCount : m_tweenCount;
    std::size_t& capacity = sequence ? m_sequenceCapacity : m_tweenCapacity;
    bool& warned = sequence ? m_sequenceWarned : m_tweenWarned;
    if (count >= capacity) {
        // Doubling is not enough when SetCapacity was lowered below the running count: with
        // capacity 10 and count 50 this gives max(20, 51) = 51.
        const std::size_t grown = std::max(capacity * 2, count + 1);
        if (!warned)
            Log::Warning("Tweens: more than ", capacity, sequence ? " sequences" : " tweens", " at once; grown to ",
                         grown, ". Raise SetCapacity to avoid this.");
        warned = true;
        capacity = grown;
    }
    ++count;

    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        // Each record is allocated by itself, so references to records stay good when a callback
        // starts a tween and m_slots grows.
        m_slots.push_back(std::make_unique<TweenRecord>());
    }
    TweenRecord& r = *m_slots[index];
    r.live = true;
    r.self = index;
    r.kind = sequence ? TweenRecord::Kind::Sequence : TweenRecord::Kind::Tween;
    r.tweener = std::move(tweener);
    r.duration = std::max(0.0, duration);
    r.ease = m_defaultEase;
    // The generation is left alone: Flush carried it over from the slot's last use, and the new
    // handle must be given that value.
    m_order.push_back(index);
    return index;
}

TweenRecord* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation) const
{
    if (index >= m_slots.size() || !m_slots[index]->Alive(generation))
        return nullptr;
    return m_slots[index].get();
}

// Ends a record and, for a sequence, its living children, without running callbacks. The contents
// stay readable until Flush, which is what lets Finish call onComplete after retiring.
void TweenManager::Retire(std::uint32_t index)
{
    TweenRecord& r = *m_slots[index];
    // A second call does nothing, so the counts drop once and the slot enters m_retired once.
    if (!r.live)
        return;
    r.live = false;
    // Makes every handle to this record stale. On wrap-around 0 is skipped, the generation that
    // default handles and callback entries carry.
    if (++r.generation == 0)
        r.generation = 1;
    --(r.kind == TweenRecord::Kind::Sequence ? m_sequenceCount : m_tweenCount);
    m_retired.push_back(index);
    // A child needs no mark here, as PlaceInSequence already set it when the child left the top
    // level.
    if (r.parent == TweenRecord::kNoParent)
        m_orderDirty = true;
    for (const auto& e : r.entries)
        if (e.child != TweenRecord::kNoParent && m_slots[e.child]->Alive(e.childGeneration))
            Retire(e.child);
}

// Does nothing while any walk or callback is under way; the outermost caller flushes after its
// scope has closed.
void TweenManager::Flush()
{
    if (m_busy > 0)
        return;
    BusyScope busy(m_busy); // a capture's destructor may kill tweens too
    // Must come before slots are freed: a reused slot whose old index was still in m_order would
    // be listed twice and stepped twice a frame.
    if (m_orderDirty) {
        m_orderDirty = false;
        std::erase_if(m_order, [this](std::uint32_t i) {
            const TweenRecord& r = *m_slots[i];
            return !r.live || r.parent != TweenRecord::kNoParent;
        });
    }
    // Taken from the back one at a time because destroying a record may retire more, which this
    // same loop then picks up.
    while (!m_retired.empty()) {
        const std::uint32_t index = m_retired.back();
        m_retired.pop_back();
        TweenRecord& r = *m_slots[index];
        const std::uint32_t generation = r.generation;
        {
            // The old state dies after the slot is clean, in case it kills more.
            TweenRecord stale = std::exchange(r, TweenRecord {});
        }
        // The blank record starts its generation afresh; putting the retired value back keeps old
        // handles from matching the slot's next tween.
        r.generation = generation;
        m_free.push_back(index);
    }
}

// More than a question: when the tweener or the target object is gone, it also retires the record,
// without callbacks. Callers must not go on to apply values after true.
bool TweenManager::TargetGone(std::uint32_t index)
{
    TweenRecord& r = *m_slots[index];
    bool gone = r.tweener && !r.tweener->Alive();
    if (r.target) {
        const Object* target = Registry::Resolve(r.target);
        gone = gone || !target || target->IsDestroying();
    }
    if (!gone)
        return false;
    Retire(index);
    return true;
}

void TweenManager::Call(TweenRecord& r, std::function<void()> TweenRecord::* which)
{
    if (!(r.*which))
        return;
    // Moved out while it runs, so a callback that replaces itself stays safe.
    std::function<void()> callback = std::move(r.*which);
    r.*which = nullptr;
    callback();
    // Put back so that it can fire again on the next update or loop, unless the callback set a new
    // one meanwhile. The record is still there even if the callback killed the tween, because the
    // callers hold m_busy.
    if (!(r.*which))
        r.*which = std::move(callback);
}

// ---- Stepping -------------------------------------------------------------

void TweenManager::Step(double scaledDelta, double unscaledDelta)
{
    {
        BusyScope busy(m_busy);
        const std::size_t count = m_order.size(); // tweens made now move from the next step
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t index = m_order[i];
            TweenRecord& r = *m_slots[index];
            // Children are skipped even while still listed in m_order, since their sequence moves
            // them; stepping them here too would play them twice.
            if (!r.live || r.parent != TweenRecord::kNoParent || r.paused || TargetGone(index))
                continue;
            if (r.activeWhile && !r.activeWhile())
                continue;
            // Checked again because activeWhile is the caller's code and may have killed or paused
            // this tween.
            if (!r.live || r.paused)
                continue;
            // Reached only by tweens that move, so time spent paused or held is not caught up
            // later.
            r.time += r.unscaled ? unscaledDelta : scaledDelta;
            Goto(r, r.time);
        }
    }
    Flush();
}

// Returns false if the tween is dead, for instance killed by its own onStart. RewindChildren
// clears started but not captured, so in a looping sequence onStart fires every loop while the
// tweener's Begin runs only the first time.
bool TweenManager::Start(TweenRecord& r)
{
    if (r.started)
        return r.live;
    r.started = true;
    if (!r.captured) {
        r.captured = true;
        if (r.tweener)
            r.tweener->Begin();
        // A distance of 10 at speed 4 lasts 2.5 seconds. Without a tweener or a positive speed the
        // duration is 0 and the tween finishes at once.
        if (r.speedBased)
            r.duration = r.tweener && r.speed > 0 ? r.tweener->Distance() / r.speed : 0;
    }
    if (r.live)
        Call(r, &TweenRecord::onStart);
    return r.live;
}

// Brings a record to a time on its own clock, delay included. Before the delay is over nothing
// happens, not even onStart.
void TweenManager::Goto(TweenRecord& r, double time)
{
    if (time < r.delay - kEps || !Start(r))
        return;
    const double p = std::max(0.0, time - r.delay);
    // With duration 2 and 3 loops the tween finishes once p reaches 6. Near-zero durations finish
    // here too, which keeps them out of the divisions below.
    if (r.duration <= kEps || (!r.Endless() && p >= r.duration * r.loops - kEps)) {
        Finish(r);
        return;
    }
    const int loop = LoopOf(p, r.duration);
    // With duration 2 and p = 5, loop is 2 and local is 1, halfway through the third loop.
    const double local = p - loop * r.duration;
    if (r.kind == TweenRecord::Kind::Sequence)
        PlaySequence(r, loop, local);
    else if (r.tweener) {
        const double fraction = local / r.duration;
        r.tweener->Apply(Evaluate(r.ease, static_cast<float>(Backward(r, loop) ? 1 - fraction : fraction)));
    }
    if (r.live)
        Call(r, &TweenRecord::onUpdate);
}

// Jumps to the end and runs the remaining callbacks. Start comes first, so completing a tween that
// never ran still captures its values and fires onStart.
void TweenManager::Finish(TweenRecord& r)
{
    if (!Start(r))
        return;
    // A finite sequence plays its remaining loops to the end of the last one. An endless one has
    // no last loop and ends with the one it is in.
    if (r.kind == TweenRecord::Kind::Sequence)
        PlaySequence(r, r.Endless() ? r.sequenceLoop : r.loops - 1, r.duration);
    else if (r.tweener)
        r.tweener->Apply(Evaluate(r.ease, EndFraction(r)));
    if (!r.live)
        return;
    Call(r, &TweenRecord::onUpdate);
    if (!r.live)
        return;
    // Keeps RenderTimeline from playing a child again in this loop. A child is not retired below,
    // because the next loop of its sequence needs the record.
    r.finished = true;
    // Retired first: inside OnComplete the tween no longer counts as running,
    // so a callback may start the next tween under the same id.
    if (r.parent == TweenRecord::kNoParent)
        Retire(r.self);
    Call(r, &TweenRecord::onComplete);
}

// Sets the value belonging to a time without starting, finishing or calling back. A tween never
// captured is left alone, as it has no start value yet.
void TweenManager::Pose(TweenRecord& r, double time)
{
    if (!r.tweener || !r.captured)
        return;
    const double p = time - r.delay;
    float fraction;
    if (p <= 0)
        fraction = 0;
    else if (r.duration <= kEps || (!r.Endless() && p >= r.duration * r.loops - kEps))
        fraction = EndFraction(r);
    else {
        const int loop = LoopOf(p, r.duration);
        const double f = (p - loop * r.duration) / r.duration;
        fraction = static_cast<float>(Backward(r, loop) ? 1 - f : f);
    }
    r.tweener->Apply(Evaluate(r.ease, fraction));
}

// Plays every loop passed since the last render to its end, so a long frame skips no callback.
// Going from loop 0 to loop 2 renders loop 0 in full, rewinds, does the same for loop 1, then
// renders loop 2 up to local.
void TweenManager::PlaySequence(TweenRecord& seq, int loop, double local)
{
    while (seq.sequenceLoop < loop) {
        RenderTimeline(seq, seq.sequenceLoop, seq.duration);
        if (!seq.live)
            return;
        ++seq.sequenceLoop;
        RewindChildren(seq);
    }
    RenderTimeline(seq, loop, local);
}

void TweenManager::RenderTimeline(TweenRecord& seq, int loop, double local)
{
    const std::size_t count = seq.entries.size();
    // A backward loop runs the timeline from its end: with duration 4 and local 1, position is 3.
    if (Backward(seq, loop)) {
        // Played back: values only, no callbacks.
        const double position = seq.duration - local;
        for (std::size_t i = count; i-- > 0;) {
            const TweenRecord::Entry& e = seq.entries[i];
            if (e.child == TweenRecord::kNoParent || !m_slots[e.child]->Alive(e.childGeneration) || TargetGone(e.child))
                continue;
            Pose(*m_slots[e.child], position - e.at);
        }
        return;
    }
    for (std::size_t i = 0; i < count && seq.live; ++i) {
        const TweenRecord::Entry& e = seq.entries[i];
        // The test takes times after the last render up to now: with sequenceLocal 0.4 and local
        // 0.6 a callback at 0.5 fires, and on the next render 0.5 is behind sequenceLocal. The
        // entry stays in place meanwhile, because both placing methods refuse a started sequence.
        if (e.child == TweenRecord::kNoParent) {
            // Each callback fires once: on the first render that reaches its time.
            if (e.at <= local + kEps && e.at > seq.sequenceLocal + kEps && e.callback)
                e.callback();
            continue;
        }
        TweenRecord& child = *m_slots[e.child];
        // A child whose time has not come is left untouched, so it captures its start value only
        // when its turn arrives. One that has finished waits for RewindChildren.
        if (!child.Alive(e.childGeneration) || child.finished || local - e.at < -kEps || TargetGone(e.child))
            continue;
        Goto(child, local - e.at);
    }
    seq.sequenceLocal = local;
}

void TweenManager::RewindChildren(TweenRecord& seq)
{
    // A restarted loop puts every tween back at its start, last placed first;
    // a yoyo loop has just played back there already.
    const bool pose = seq.loopType == LoopType::Restart;
    for (std::size_t i = seq.entries.size(); i-- > 0;) {
        const TweenRecord::Entry& e = seq.entries[i];
        if (e.child == TweenRecord::kNoParent || !m_slots[e.child]->Alive(e.childGeneration))
            continue;
        TweenRecord& child = *m_slots[e.child];
        if (pose && !TargetGone(e.child))
            Pose(child, 0);
        // captured stays set, so the next loop starts from the values read the first time.
        child.started = false;
        child.finished = false;
    }
    // Below 0 so that a callback placed at 0 passes the sequenceLocal test again in the next loop.
    seq.sequenceLocal = -1;
}

// ---- Creation -------------------------------------------------------------

Tween TweenManager::MakeTween(std::unique_ptr<Tweener> tweener, float duration)
{
    const std::uint32_t index = Create(false, std::move(tweener), duration);
    return Tween(this, index, m_slots[index]->generation);
}

// std::type_identity_t keeps the functions out of template deduction: T comes from end alone, and
// plain lambdas can be passed.
template <TweenValue T>
Tween TweenManager::To(std::type_identity_t<TweenGetter<T>> get, std::type_identity_t<TweenSetter<T>> set, T end, float duration)
{
    using V = ValueTweener<T>;
    return MakeTween(std::make_unique<V>(std::move(get), std::move(set), V::Mode::To, end, end), duration);
}

template <TweenValue T>
Tween TweenManager::From(std::type_identity_t<TweenGetter<T>> get, std::type_identity_t<TweenSetter<T>> set, T start, float duration)
{
    using V = ValueTweener<T>;
    return MakeTween(std::make_unique<V>(std::move(get), std::move(set), V::Mode::From, start, start), duration);
}

template <TweenValue T>
Tween TweenManager::FromTo(T from, T to, float duration, std::type_identity_t<TweenSetter<T>> onValue)
{
    using V = ValueTweener<T>;
    // Both ends are given, so there is no getter.
    return MakeTween(std::make_unique<V>(nullptr, std::move(onValue), V::Mode::FromTo, from, to), duration);
}

// The templates are defined in this source only, so each value type must be instantiated here for
// other sources to link.
#define TESSIVO_TWEEN_VALUE(T)                                                                        \
    template Tween TweenManager::To<T>(TweenGetter<T>, TweenSetter<T>, T, float);                     \
    template Tween TweenManager::From<T>(TweenGetter<T>, TweenSetter<T>, T, float);                   \
    template Tween TweenManager::FromTo<T>(T, T, float, TweenSetter<T>);
TESSIVO_TWEEN_VALUE(float)
TESSIVO_TWEEN_VALUE(Vec2)
TESSIVO_TWEEN_VALUE(Vec3)
TESSIVO_TWEEN_VALUE(Color)
#undef TESSIVO_TWEEN_VALUE

Tween TweenManager::Path(TweenGetter<Vec3> get, TweenSetter<Vec3> set, std::vector<Vec3> waypoints, float duration,
                         PathType type, int resolution)
{
    return MakeTween(std::make_unique<PathTweener>(std::move(get), std::move(set), std::move(waypoints), type, resolution), duration);
}

Tween TweenManager::Path(TweenGetter<Vec2> get, TweenSetter<Vec2> set, std::vector<Vec2> waypoints, float duration,
                         PathType type, int resolution)
{
    std::vector<Vec3> points(waypoints.begin(), waypoints.end());
    TweenGetter<Vec3> get3;
    // An empty function stays empty. Wrapped in a lambda it would look set and throw
    // std::bad_function_call when called.
    if (get)
        get3 = [get = std::move(get)] { return Vec3(get()); };
    TweenSetter<Vec3> set3;
    if (set)
        set3 = [set = std::move(set)](Vec3 v) { set(v.XY()); };
    return Path(std::move(get3), std::move(set3), std::move(points), duration, type, resolution);
}

// A tween with no tweener and duration 0: Goto ignores it until the delay has passed, then goes
// straight to Finish, which runs the callback.
Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback)
{
    Tween tween = MakeTween(nullptr, 0);
    TweenRecord& r = *m_slots[tween.m_index];
    r.delay = std::max(0.f, seconds);
    r.onComplete = std::move(callback);
    return tween;
}

TweenSequence TweenManager::Sequence()
{
    const std::uint32_t index = Create(true, nullptr, 0);
    return TweenSequence(this, index, m_slots[index]->generation);
}

bool TweenManager::CanChange(const TweenRecord& seq) const
{
    if (!seq.started)
        return true;
    Log::Warning("Tweens: a sequence can't be changed once it has started");
    return false;
}

// A stale tween, or one from another manager, is ignored silently; other refusals are logged and
// leave the sequence as it was.
void TweenManager::PlaceInSequence(TweenRecord& seq, double at, const Tween& tween, bool append)
{
    TweenRecord* child = tween.m_manager == this ? Resolve(tween.m_index, tween.m_generation) : nullptr;
    if (!child || !CanChange(seq))
        return;
    if (child->parent != TweenRecord::kNoParent || child->started) {
        Log::Warning("Tweens: a tween that has started or sits in a sequence can't be placed in one");
        return;
    }
    // The timeline is laid out now, so the child's length must be known now.
    if (child->Endless() || child->speedBased) {
        Log::Warning("Tweens: an endless or speed-based tween plays once, at its given duration, in a sequence");
        // Endless is stored as -1, so this makes it 1 and leaves finite counts alone.
        child->loops = std::max(child->loops, 1);
        child->speedBased = false;
    }
    // From here Step skips the tween; m_order drops it at the next Flush.
    child->parent = seq.self;
    m_orderDirty = true;
    // Entries stay sorted by time, and upper_bound puts equal times in the order they were placed:
    // a new entry at 1 goes behind those already at 1.
    const auto at_or_after = std::upper_bound(seq.entries.begin(), seq.entries.end(), at,
                                              [](double t, const TweenRecord::Entry& e) { return t < e.at; });
    seq.entries.insert(at_or_after, TweenRecord::Entry { at, child->self, child->generation, {} });
    if (append)
        seq.lastAppendAt = at;
    // The sequence grows to hold the child: one placed at 2 with a total of 3 makes it at least 5
    // long.
    seq.duration = std::max(seq.duration, at + child->Total());
}

void TweenManager::PlaceCallback(TweenRecord& seq, double at, std::function<void()> callback)
{
    if (!CanChange(seq))
        return;
    const auto at_or_after = std::upper_bound(seq.entries.begin(), seq.entries.end(), at,
                                              [](double t, const TweenRecord::Entry& e) { return t < e.at; });
    seq.entries.insert(at_or_after, TweenRecord::Entry { at, TweenRecord::kNoParent, 0, std::move(callback) });
    // A callback after the last tween lengthens the sequence: one at 4 in a sequence of 3 makes it
    // 4, or it would never be reached.
    seq.duration = std::max(seq.duration, at);
}

// ---- Control --------------------------------------------------------------

void TweenManager::KillRecord(std::uint32_t index, bool complete)
{
    {
        BusyScope busy(m_busy);
        TweenRecord& r = *m_slots[index];
        // Completing writes the end value, so it is done only while the target still exists;
        // TargetGone has retired the record otherwise.
        if (r.live && complete && !TargetGone(index))
            Finish(r);
        // Does nothing if Finish has retired the record already. It is needed for plain kills and
        // for children, which Finish leaves live.
        Retire(index);
    }
    Flush();
}

// Applies act to matching records outside sequences and returns how many it reached. A match that
// an earlier action killed fails the generation check and is not counted.
template <typename Match, typename Act>
int TweenManager::ForEachTopLevel(Match match, Act act)
{
    // Matches are taken first: the actions may run callbacks that start or kill tweens.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> hits;
    for (std::uint32_t i : m_order) {
        const TweenRecord& r = *m_slots[i];
        if (r.live && r.parent == TweenRecord::kNoParent && match(r))
            hits.emplace_back(i, r.generation);
    }
    int done = 0;
    {
        BusyScope busy(m_busy);
        for (auto [index, generation] : hits)
            if (m_slots[index]->Alive(generation)) {
                act(index);
                ++done;
            }
    }
    Flush();
    return done;
}

// KillRecord's own Flush does nothing here, since ForEachTopLevel holds m_busy; the slots are
// freed together after the last kill.
int TweenManager::Kill(std::string_view id, bool complete)
{
    return ForEachTopLevel([id](const TweenRecord& r) { return r.id == id; },
                           [this, complete](std::uint32_t i) { KillRecord(i, complete); });
}

int TweenManager::KillTarget(ObjectId target, bool complete)
{
    return ForEachTopLevel([target](const TweenRecord& r) { return r.target == target; },
                           [this, complete](std::uint32_t i) { KillRecord(i, complete); });
}

int TweenManager::KillAll(bool complete)
{
    return ForEachTopLevel([](const TweenRecord&) { return true; },
                           [this, complete](std::uint32_t i) { KillRecord(i, complete); });
}

// Ids of tweens inside a sequence are not matched; those stop when their sequence is paused.
int TweenManager::Pause(std::string_view id)
{
    return ForEachTopLevel([id](const TweenRecord& r) { return r.id == id; },
                           [this](std::uint32_t i) { m_slots[i]->paused = true; });
}

int TweenManager::Play(std::string_view id)
{
    return ForEachTopLevel([id](const TweenRecord& r) { return r.id == id; },
                           [this](std::uint32_t i) { m_slots[i]->paused = false; });
}

// A tween waiting out its delay counts. One running its onComplete does not, as Finish retired it
// first.
bool TweenManager::IsTweening(std::string_view id, bool playingOnly) const
{
    for (std::uint32_t i : m_order) {
        const TweenRecord& r = *m_slots[i];
        if (r.live && r.parent == TweenRecord::kNoParent && r.id == id && !(playingOnly && r.paused))
            return true;
    }
    return false;
}

} // namespace tessivo
