#pragma once

namespace tessivo {

// The part of a tween that writes a value. The tween owns the clock, the
// delay, the loops and the ease; a tweener only turns eased progress into a
// value and hands it to its setter.
class Tweener {
public:
    virtual ~Tweener() = default;

    // Called once when the tween starts (after its delay): reads the current value.
    virtual void Begin() = 0;
    // progress is eased: 0 at the start, 1 at the end, past either end for Back.
    virtual void Apply(float progress) = 0;
    // Distance covered, for speed-based tweens; valid after Begin.
    virtual float Distance() const = 0;
    // False once what it moves is gone: the tween ends there.
    virtual bool Alive() const { return true; }
};

} // namespace tessivo
