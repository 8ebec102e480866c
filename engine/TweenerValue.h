#pragma once

#include "core/Math.h"
#include "engine/Tweener.h"

#include <cmath>
#include <functional>
#include <utility>

namespace tessivo {

template <typename T> using TweenGetter = std::function<T()>;
template <typename T> using TweenSetter = std::function<void(T)>;

// What a tween moves between, and how far apart its ends are (speed-based tweens).
inline float TweenMix(float a, float b, float t) { return Lerp(a, b, t); }
inline Vec2 TweenMix(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
inline Vec3 TweenMix(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
inline Color TweenMix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

inline float TweenSpan(float a, float b) { return std::fabs(b - a); }
inline float TweenSpan(Vec2 a, Vec2 b) { return Vec2::Distance(a, b); }
inline float TweenSpan(Vec3 a, Vec3 b) { return Vec3::Distance(a, b); }
inline float TweenSpan(Color a, Color b)
{
    const float r = b.r - a.r, g = b.g - a.g, bl = b.b - a.b, al = b.a - a.a;
    return std::sqrt(r * r + g * g + bl * bl + al * al);
}

// Moves one float, Vec2, Vec3 or Color from a start to an end value.
template <typename T>
class ValueTweener final : public Tweener {
public:
    enum class Mode {
        To,     // from the value read at start to `value`
        From,   // from `value` to the value read at start
        FromTo, // between two given values; nothing is read
    };

    ValueTweener(TweenGetter<T> get, TweenSetter<T> set, Mode mode, T from, T to)
        : m_get(std::move(get)), m_set(std::move(set)), m_mode(mode), m_from(from), m_to(to) {}

    void Begin() override
    {
        if (m_mode == Mode::To && m_get)
            m_from = m_get();
        else if (m_mode == Mode::From && m_get)
            m_to = m_get();
    }

    void Apply(float progress) override
    {
        if (!m_set)
            return;
        // The ends are written as given, not recomputed, so a tween lands exactly.
        if (progress == 1)
            m_set(m_to);
        else if (progress == 0)
            m_set(m_from);
        else
            m_set(TweenMix(m_from, m_to, progress));
    }

    float Distance() const override { return TweenSpan(m_from, m_to); }

private:
    TweenGetter<T> m_get;
    TweenSetter<T> m_set;
    Mode m_mode;
    T m_from;
    T m_to;
};

} // namespace tessivo
