/*
 * Plain float value types for points, colours and rectangles, with the arithmetic done per
 * component and results returned by value. Equality on the types is exact, so computed values are
 * better compared through Approximately, one component at a time. The Lerp functions share one
 * formula and do not clamp t; callers who need to stay between the ends pass it through Clamp01
 * first.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace tessivo {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    constexpr Vec2 operator+(Vec2 o) const { return { x + o.x, y + o.y }; }
    constexpr Vec2 operator-(Vec2 o) const { return { x - o.x, y - o.y }; }
    constexpr Vec2 operator*(float s) const { return { x * s, y * s }; }
    // No check for zero: a zero s gives infinities or NaN, so test the length before normalising
    // with it.
    constexpr Vec2 operator/(float s) const { return { x / s, y / s }; }
    constexpr Vec2 operator-() const { return { -x, -y }; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr Vec2 Scale(Vec2 o) const { return { x * o.x, y * o.y }; }
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    // Implicit on purpose of use: a Vec2 passes wherever a Vec3 is taken, with z left at 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y) {}

    constexpr Vec3 operator+(Vec3 o) const { return { x + o.x, y + o.y, z + o.z }; }
    constexpr Vec3 operator-(Vec3 o) const { return { x - o.x, y - o.y, z - o.z }; }
    constexpr Vec3 operator*(float s) const { return { x * s, y * s, z * s }; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return { x, y }; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    // Starts as opaque white, unlike the vectors, which start at zero.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    // Expects 0 to 255 and does not clamp: 51 gives 0.2, 510 gives 2.
    static constexpr Color Rgba8(int r, int g, int b, int a = 255) { return { r / 255.f, g / 255.f, b / 255.f, a / 255.f }; }

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return { r, g, b, alpha }; }
    static constexpr Color Lerp(Color p, Color q, float t)
    {
        return { p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t };
    }
    static constexpr Color White() { return { 1, 1, 1, 1 }; }
    static constexpr Color Black() { return { 0, 0, 0, 1 }; }
    // Black with no alpha, so a Lerp from here to White passes through grey: halfway is 0.5 in all
    // four channels.
    static constexpr Color Clear() { return { 0, 0, 0, 0 }; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0; // x, y: the lower-left corner

    constexpr Vec2 Min() const { return { x, y }; }
    constexpr Vec2 Max() const { return { x + width, y + height }; }
    constexpr Vec2 Center() const { return { x + width / 2, y + height / 2 }; }
    constexpr Vec2 Size() const { return { width, height }; }
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both. A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool Overlaps(const Rect& o) const
    {
        // Strict, unlike Contains: rectangles that merely touch do not overlap. With x 0, width 10
        // and a neighbour at x 10, 10 < 10 fails.
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// NaN fails both comparisons and comes back unchanged.
inline constexpr float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
// The tolerance is absolute up to magnitude 1 and grows with the larger value beyond it. At the
// default eps, 1000 and 1000.005 match (about 0.01 allowed), while 0 and 0.00002 do not.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps * std::max(1.0f, std::max(std::fabs(a), std::fabs(b))); }

} // namespace tessivo
