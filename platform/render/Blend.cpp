/*
 * Blends rows of ARGB pixels over an opaque frame row, plain or multiplied by a tint. The
 * reference forms set the exact arithmetic, one pixel at a time, and also stand in where SSE2 is
 * not compiled in. With SSE2, the same row templates that serve AVX2 are filled in with four-pixel
 * operations. Over and TintedOver pick the eight- or four-pixel form by a processor check whose
 * answer is kept after the first call.
 */
#include "platform/render/Blend.h"

#if defined(__SSE2__)
#include "platform/render/BlendRows.h"

#include <emmintrin.h>
#endif

namespace tessivo::blend {

namespace reference {

void Over(std::uint32_t* out, const std::uint32_t* in, int n)
{
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = in[i];
        const std::uint32_t a = p >> 24;
        // Not just a shortcut: the blend below divides by 256, so a solid 255 put through it would
        // come out as (255 * 255 + 128) >> 8 = 254. Clear pixels are skipped for the same reason,
        // or they would darken the frame.
        if (a == 255) {
            out[i] = p;
        } else if (a != 0) {
            const std::uint32_t d = out[i], na = 255 - a;
            // Red and blue share one multiply. The weights add up to 255, so a channel's sum is at
            // most 255 * 255 + 128 = 65153, which fits 16 bits and cannot carry from blue into
            // red.
            const std::uint32_t rb = ((p & 0xFF00FFu) * a + (d & 0xFF00FFu) * na + 0x800080u) >> 8 & 0xFF00FFu;
            const std::uint32_t g = ((p & 0xFF00u) * a + (d & 0xFF00u) * na + 0x8000u) >> 8 & 0xFF00u;
            out[i] = 0xFF000000u | rb | g;
        }
    }
}

void TintedOver(std::uint32_t* out, const std::uint32_t* in, int n, Tint tint)
{
    const std::uint32_t mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
    const bool tinted = tint.Tinted(), faded = tint.Faded();
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = in[i];
        std::uint32_t a = p >> 24;
        if (faded)
            a = (a * ma + 127) / 255;
        // Tested after the fade, which can round a faint pixel down to nothing: alpha 1 under a
        // tint alpha of 127 gives (127 + 127) / 255 = 0.
        if (a == 0)
            continue;
        std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (tinted) {
            r = (r * mr + 127) / 255;
            g = (g * mg + 127) / 255;
            b = (b * mb + 127) / 255;
        }
        if (a == 255) {
            out[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
            continue;
        }
        const std::uint32_t d = out[i], na = 255 - a;
        // Divides by 255, rounding to nearest, unlike Over's shift by 8: 200 at alpha 100 over 50
        // gives (20000 + 7750 + 127) / 255 = 109.
        r = (r * a + ((d >> 16) & 0xFF) * na + 127) / 255;
        g = (g * a + ((d >> 8) & 0xFF) * na + 127) / 255;
        b = (b * a + (d & 0xFF) * na + 127) / 255;
        out[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
}

} // namespace reference

#if defined(__SSE2__)

namespace {
struct Sse2 {
    using V = __m128i;
    static constexpr int kPixels = 4;
    static V Load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static void Store(std::uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
    static V Set32(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    static V Set16(short v) { return _mm_set1_epi16(v); }
    // Arguments run from the highest word down, so blue lands in the lowest, matching the byte
    // order of a widened ARGB pixel.
    static V Tint(const blend::Tint& t) { return _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b); }
    static V Zero() { return _mm_setzero_si128(); }
    static V Lo(V v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
    static V Hi(V v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
    static V Pack(V lo, V hi) { return _mm_packus_epi16(lo, hi); }
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V Mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V Shr16(V a) { return _mm_srli_epi16(a, 8); }
    static V Alpha(V v) { return _mm_srli_epi32(v, 24); }
    static V Eq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    static bool All(V mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V Select(V m, V yes, V no) { return _mm_or_si128(_mm_and_si128(m, yes), _mm_andnot_si128(m, no)); }
    static V SpreadAlpha(V v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3)); }
};
} // namespace

void OverSse2(std::uint32_t* out, const std::uint32_t* in, int n) { OverRows<Sse2>(out, in, n); }
void TintedSse2(std::uint32_t* out, const std::uint32_t* in, int n, Tint tint) { TintedRows<Sse2>(out, in, n, tint); }

#else

void OverSse2(std::uint32_t* out, const std::uint32_t* in, int n) { reference::Over(out, in, n); }
void TintedSse2(std::uint32_t* out, const std::uint32_t* in, int n, Tint tint) { reference::TintedOver(out, in, n, tint); }

#endif

// Asked here, in code built for any x86-64, not in the file built for AVX2.
bool HasAvx2()
{
#if defined(__x86_64__) || defined(__i386__)
    // Fills in the processor data that the next call reads.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

namespace {
// Eight pixels at a time where the processor has AVX2.
bool Wide()
{
    static const bool avx2 = HasAvx2();
    return avx2;
}
} // namespace

void Over(std::uint32_t* out, const std::uint32_t* in, int n) { (Wide() ? OverAvx2 : OverSse2)(out, in, n); }
void TintedOver(std::uint32_t* out, const std::uint32_t* in, int n, Tint tint) { (Wide() ? TintedAvx2 : TintedSse2)(out, in, n, tint); }

} // namespace tessivo::blend
