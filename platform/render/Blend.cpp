#include "platform/render/Blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessivo::blend {

namespace reference {

void Over(std::uint32_t* out, const std::uint32_t* in, int n)
{
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = in[i];
        const std::uint32_t a = p >> 24;
        if (a == 255) {
            out[i] = p;
        } else if (a != 0) {
            const std::uint32_t d = out[i], na = 255 - a;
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
        r = (r * a + ((d >> 16) & 0xFF) * na + 127) / 255;
        g = (g * a + ((d >> 8) & 0xFF) * na + 127) / 255;
        b = (b * a + (d & 0xFF) * na + 127) / 255;
        out[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
}

} // namespace reference

#if defined(__SSE2__)

namespace {
// Sixteen-bit lanes: every sum below stays under 65536, so x / 255 is exact as
// (x + 1 + (x >> 8)) >> 8.
inline __m128i Div255(__m128i x)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha in all four of its lanes.
inline __m128i SpreadAlpha(__m128i px16)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

inline __m128i Select(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

const __m128i kOpaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
} // namespace

void Over(std::uint32_t* out, const std::uint32_t* in, int n)
{
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i alpha = _mm_srli_epi32(p, 24);
        const __m128i solid = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        const int solidBits = _mm_movemask_epi8(solid), clearBits = _mm_movemask_epi8(clear);
        if (clearBits == 0xFFFF)
            continue;
        auto* o = reinterpret_cast<__m128i*>(out + i);
        if (solidBits == 0xFFFF) {
            _mm_storeu_si128(o, p);
            continue;
        }
        const __m128i d = _mm_loadu_si128(o);
        auto mix = [&](__m128i s, __m128i t) {
            const __m128i a = SpreadAlpha(s);
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(t, _mm_sub_epi16(full, a))), half), 8);
        };
        const __m128i lo = mix(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(d, zero));
        const __m128i mixed = _mm_or_si128(_mm_packus_epi16(lo, hi), kOpaque);
        _mm_storeu_si128(o, Select(clear, d, Select(solid, p, mixed)));
    }
    reference::Over(out + i, in + i, n - i);
}

void TintedOver(std::uint32_t* out, const std::uint32_t* in, int n, Tint tint)
{
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), round = _mm_set1_epi16(127);
    // Per lane of a pixel (b, g, r, a): the tint, and its alpha for the alpha lane.
    const __m128i mul = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(p, 24), zero)) == 0xFFFF)
            continue;
        auto* o = reinterpret_cast<__m128i*>(out + i);
        const __m128i d = _mm_loadu_si128(o);
        // Tinted channels, and the faded alpha in the alpha lane.
        auto tinted = [&](__m128i s) { return Div255(_mm_add_epi16(_mm_mullo_epi16(s, mul), round)); };
        const __m128i slo = tinted(_mm_unpacklo_epi8(p, zero)), shi = tinted(_mm_unpackhi_epi8(p, zero));
        auto mix = [&](__m128i s, __m128i t) {
            const __m128i a = SpreadAlpha(s);
            return Div255(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(t, _mm_sub_epi16(full, a))), round));
        };
        const __m128i mixed = _mm_or_si128(_mm_packus_epi16(mix(slo, _mm_unpacklo_epi8(d, zero)), mix(shi, _mm_unpackhi_epi8(d, zero))), kOpaque);
        const __m128i source = _mm_packus_epi16(slo, shi);
        const __m128i alpha = _mm_srli_epi32(source, 24);
        const __m128i solid = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        _mm_storeu_si128(o, Select(clear, d, Select(solid, _mm_or_si128(source, kOpaque), mixed)));
    }
    reference::TintedOver(out + i, in + i, n - i, tint);
}

#else

void Over(std::uint32_t* out, const std::uint32_t* in, int n) { reference::Over(out, in, n); }
void TintedOver(std::uint32_t* out, const std::uint32_t* in, int n, Tint tint) { reference::TintedOver(out, in, n, tint); }

#endif

} // namespace tessivo::blend
