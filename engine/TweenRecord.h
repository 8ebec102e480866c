#pragma once

#include "core/Handle.h"
#include "engine/Ease.h"
#include "engine/TweenHandle.h"
#include "engine/Tweener.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessivo {

// One tween or sequence as the manager keeps it. Handles name it by slot index
// and generation; only the manager and the handles look inside.
struct TweenRecord {
    static constexpr std::uint32_t kNoParent = ~0u;

    enum class Kind : std::uint8_t { Tween, Sequence };

    // A sequence's timeline: a child tween or a callback at a time.
    struct Entry {
        double at = 0;
        std::uint32_t child = kNoParent;
        std::uint32_t childGeneration = 0;
        std::function<void()> callback;
    };

    // Identity: the generation moves on when the record is retired, which
    // turns every handle to it stale at once.
    std::uint32_t generation = 1;
    bool live = false;
    std::uint32_t self = 0; // own slot index
    Kind kind = Kind::Tween;
    std::uint32_t parent = kNoParent; // the sequence that plays this tween

    std::string id;
    ObjectId target;
    std::function<bool()> activeWhile;
    std::unique_ptr<Tweener> tweener;
    Ease ease = Ease::Linear;
    double delay = 0;
    double duration = 0; // one loop
    double speed = 0;    // speed-based: the duration is worked out at start
    bool speedBased = false;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    std::vector<Entry> entries;
    double lastAppendAt = 0; // where Join places a tween

    // Progress.
    double time = 0;       // own clock, delay included
    bool captured = false; // the tweener has read its start value
    bool started = false;  // OnStart has run (per loop of a parent sequence)
    bool finished = false;
    int sequenceLoop = 0;      // the loop the timeline was last rendered in
    double sequenceLocal = -1; // the timeline time last rendered; callbacks fire past it

    bool Endless() const { return loops < 0; }
    double Total() const { return delay + duration * (loops < 1 ? 1 : loops); }
    bool Alive(std::uint32_t gen) const { return live && generation == gen; }
};

} // namespace tessivo
