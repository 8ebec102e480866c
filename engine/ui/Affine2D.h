#pragma once

#include "core/Math.h"

namespace tessivo {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translation(Vec2 t) { return { 1, 0, 0, 1, t.x, t.y }; }
    // Scale, then rotate (degrees, counter-clockwise), then translate.
    static Affine2D Trs(Vec2 t, float degrees, Vec2 s)
    {
        const float r = degrees * 3.14159265358979f / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        return { cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y };
    }

    Vec2 Apply(Vec2 p) const { return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty }; }
    Vec2 ApplyVector(Vec2 v) const { return { a * v.x + c * v.y, b * v.x + d * v.y }; }

    // this after other: (this * other)(p) = this(other(p))
    Affine2D operator*(const Affine2D& o) const
    {
        return { a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                 a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty };
    }

    // False for a zero scale, which squeezes everything into a point or a line.
    bool Invertible() const { return std::fabs(a * d - b * c) >= 1e-12f; }
    // A zero scale has no inverse: the result then maps everything to the origin.
    Affine2D Inverse() const
    {
        const float det = a * d - b * c;
        if (!Invertible())
            return { 0, 0, 0, 0, 0, 0 };
        const float id = 1.f / det;
        Affine2D r { d * id, -b * id, -c * id, a * id, 0, 0 };
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

} // namespace tessivo
