#pragma once

// The blending steps of Blend.cpp on a block of pixels, written once over a set of
// vector lanes (L: SSE2's four pixels, AVX2's eight) and compiled in each file for
// its own instruction set; hence internal linkage only.

#include "platform/render/Blend.h"

namespace tessivo::blend {
namespace {

#define TESSIVO_INLINE inline __attribute__((always_inline))

// Sixteen-bit lanes: every sum below stays under 65536, so x / 255 is exact as
// (x + 1 + (x >> 8)) >> 8. Unpacking and packing work within 128-bit halves, so
// pixels keep their places.
template <typename L>
TESSIVO_INLINE typename L::V Div255(typename L::V x)
{
    return L::Shr16(L::Add16(L::Add16(x, L::Set16(1)), L::Shr16(x)));
}

// Over: solid pixels copied, clear ones kept, the rest blended with the rounding
// the per-pixel form has always used.
// A row's last pixels, fewer than a block: where the lanes allow it, only the first `count` pixels are read
// and written (masked), else they go through a block padded with clear pixels.
template <typename L>
struct Whole {
    static TESSIVO_INLINE typename L::V Load(const std::uint32_t* p) { return L::Load(p); }
    static TESSIVO_INLINE void Store(std::uint32_t* p, typename L::V v) { L::Store(p, v); }
};
template <typename L>
struct Part {
    typename L::V mask;
    TESSIVO_INLINE typename L::V Load(const std::uint32_t* p) const { return L::LoadPart(p, mask); }
    TESSIVO_INLINE void Store(std::uint32_t* p, typename L::V v) const { L::StorePart(p, mask, v); }
};

template <typename L, typename Io = Whole<L>>
TESSIVO_INLINE void OverBlock(std::uint32_t* out, const std::uint32_t* in, Io io = {})
{
    using V = typename L::V;
    const V p = io.Load(in);
    const V alpha = L::Alpha(p);
    const V solid = L::Eq32(alpha, L::Set32(255)), clear = L::Eq32(alpha, L::Zero());
    if (L::All(clear))
        return;
    if (L::All(solid)) {
        io.Store(out, p);
        return;
    }
    const V d = io.Load(out);
    const V full = L::Set16(255), half = L::Set16(128);
    const V alo = L::SpreadAlpha(L::Lo(p)), ahi = L::SpreadAlpha(L::Hi(p));
    const V lo = L::Shr16(L::Add16(L::Add16(L::Mul16(L::Lo(p), alo), L::Mul16(L::Lo(d), L::Sub16(full, alo))), half));
    const V hi = L::Shr16(L::Add16(L::Add16(L::Mul16(L::Hi(p), ahi), L::Mul16(L::Hi(d), L::Sub16(full, ahi))), half));
    const V mixed = L::Or(L::Pack(lo, hi), L::Set32(0xFF000000u));
    io.Store(out, L::Select(clear, d, L::Select(solid, p, mixed)));
}

// TintedOver: the tint (alpha too) first, then as Over, dividing by 255 exactly.
template <typename L, typename Io = Whole<L>>
TESSIVO_INLINE void TintedBlock(std::uint32_t* out, const std::uint32_t* in, typename L::V mul, Io io = {})
{
    using V = typename L::V;
    const V p = io.Load(in);
    if (L::All(L::Eq32(L::Alpha(p), L::Zero())))
        return;
    const V d = io.Load(out);
    const V round = L::Set16(127), full = L::Set16(255);
    const V slo = Div255<L>(L::Add16(L::Mul16(L::Lo(p), mul), round));
    const V shi = Div255<L>(L::Add16(L::Mul16(L::Hi(p), mul), round));
    const V alo = L::SpreadAlpha(slo), ahi = L::SpreadAlpha(shi);
    const V lo = Div255<L>(L::Add16(L::Add16(L::Mul16(slo, alo), L::Mul16(L::Lo(d), L::Sub16(full, alo))), round));
    const V hi = Div255<L>(L::Add16(L::Add16(L::Mul16(shi, ahi), L::Mul16(L::Hi(d), L::Sub16(full, ahi))), round));
    const V opaque = L::Set32(0xFF000000u);
    const V mixed = L::Or(L::Pack(lo, hi), opaque);
    const V source = L::Pack(slo, shi);
    const V alpha = L::Alpha(source);
    const V solid = L::Eq32(alpha, L::Set32(255)), clear = L::Eq32(alpha, L::Zero());
    io.Store(out, L::Select(clear, d, L::Select(solid, L::Or(source, opaque), mixed)));
}

// Whole blocks, then the last few pixels through one block padded with clear ones.
template <typename L, typename Block>
TESSIVO_INLINE void Rows(std::uint32_t* out, const std::uint32_t* in, int n, Block block)
{
    constexpr int k = L::kPixels;
    int i = 0;
    for (; i + k <= n; i += k)
        block(out + i, in + i, Whole<L> {});
    if constexpr (requires { L::PartMask(1); }) {
        if (i < n)
            block(out + i, in + i, Part<L> { L::PartMask(n - i) });
    } else if (i < n) {
        std::uint32_t o[k] = {}, p[k] = {};
        for (int j = 0; j < n - i; ++j)
            o[j] = out[i + j], p[j] = in[i + j];
        block(o, p, Whole<L> {});
        for (int j = 0; j < n - i; ++j)
            out[i + j] = o[j];
    }
}

template <typename L>
TESSIVO_INLINE void OverRows(std::uint32_t* out, const std::uint32_t* in, int n)
{
    Rows<L>(out, in, n, [](std::uint32_t* o, const std::uint32_t* p, auto io) __attribute__((always_inline)) { OverBlock<L>(o, p, io); });
}

template <typename L>
TESSIVO_INLINE void TintedRows(std::uint32_t* out, const std::uint32_t* in, int n, Tint tint)
{
    const typename L::V mul = L::Tint(tint);
    Rows<L>(out, in, n, [mul](std::uint32_t* o, const std::uint32_t* p, auto io) __attribute__((always_inline)) { TintedBlock<L>(o, p, mul, io); });
}

#undef TESSIVO_INLINE

} // namespace
} // namespace tessivo::blend
