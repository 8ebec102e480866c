// Compiled with AVX2 enabled (platform/CMakeLists.txt); only called where the processor has it.
#include "platform/render/Blend.h"

#if defined(__AVX2__)
#include "platform/render/BlendRows.h"

#include <immintrin.h>

namespace tessivo::blend {

namespace {
struct Avx2 {
    using V = __m256i;
    static constexpr int kPixels = 8;
    // The unaligned form, since a row may start at any pixel.
    static V Load(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
    // The first `count` lanes (1..7) set: a row's last pixels are read and written without touching past its end.
    static V PartMask(int count) { return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)); }
    // Lanes outside the mask are not read and come back as zero, which is a clear pixel.
    static V LoadPart(const std::uint32_t* p, V mask) { return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), mask); }
    // Lanes outside the mask keep what memory held, so pixels past the row's end stay as they
    // were.
    static void StorePart(std::uint32_t* p, V mask, V v) { _mm256_maskstore_epi32(reinterpret_cast<int*>(p), mask, v); }
    static void Store(std::uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
    static V Set32(std::uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    static V Set16(short v) { return _mm256_set1_epi16(v); }
    static V Tint(const blend::Tint& t)
    {
        return _mm256_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
    }
    static V Zero() { return _mm256_setzero_si256(); }
    // Unpacking works within each 128-bit half, so Lo holds pixels 0, 1, 4, 5 and Hi holds 2, 3,
    // 6, 7. Pack works by halves too and puts them back in order, so no permute is needed.
    static V Lo(V v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
    static V Hi(V v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }
    // Saturates from signed words, so the sums must be shifted down to 0..255 first; a word above
    // 32767 would count as negative and become 0.
    static V Pack(V lo, V hi) { return _mm256_packus_epi16(lo, hi); }
    static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    // Keeps the low 16 bits, enough for a product of two bytes (at most 65025).
    static V Mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V Shr16(V a) { return _mm256_srli_epi16(a, 8); }
    static V Alpha(V v) { return _mm256_srli_epi32(v, 24); }
    static V Eq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    // The 32 mask bits fill the whole int, so all set reads as -1.
    static bool All(V mask) { return _mm256_movemask_epi8(mask) == -1; }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    // The blend takes its "no" operand first and looks at the top bit of each mask byte.
    static V Select(V m, V yes, V no) { return _mm256_blendv_epi8(no, yes, m); }
    // Expects widened pixels: copies word 3, the alpha, over all four words of its pixel.
    static V SpreadAlpha(V v) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3)); }
};
} // namespace

void OverAvx2(std::uint32_t* out, const std::uint32_t* in, int n) { OverRows<Avx2>(out, in, n); }
void TintedAvx2(std::uint32_t* out, const std::uint32_t* in, int n, Tint tint) { TintedRows<Avx2>(out, in, n, tint); }

} // namespace tessivo::blend

#else

namespace tessivo::blend {
// Built without AVX2, the names must still exist, because Blend.cpp refers to them whatever the
// processor.
void OverAvx2(std::uint32_t* out, const std::uint32_t* in, int n) { reference::Over(out, in, n); }
void TintedAvx2(std::uint32_t* out, const std::uint32_t* in, int n, Tint tint) { reference::TintedOver(out, in, n, tint); }
} // namespace tessivo::blend

#endif
