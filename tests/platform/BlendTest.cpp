/*
 * Compares the fast row blenders with the plain reference ones on random pixels, then pins the
 * exact result of a few hand-picked blends. Pixels are 32-bit words with alpha in the top byte.
 * The first test catches a form that differs from the reference, and the second catches a change
 * of rounding that the reference might share.
 */
#include "platform/render/Blend.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace tessivo::blend {
namespace {

// Pixels of every kind a sprite has: clear, solid and edges, in runs and alone.
std::vector<std::uint32_t> Pixels(std::mt19937& random, int n)
{
    // Alpha is redrawn for about one pixel in three and otherwise carried over, which gives the
    // runs. Colour is random even under alpha 0, so a blender that lets a clear pixel's colour
    // through is caught.
    std::vector<std::uint32_t> out(n);
    std::uint32_t alpha = 0;
    for (auto& p : out) {
        if (random() % 3 == 0) {
            const std::uint32_t kinds[] = { 0, 255, 1, 254, static_cast<std::uint32_t>(random() & 0xFF) };
            alpha = kinds[random() % 5];
        }
        p = alpha << 24 | static_cast<std::uint32_t>(random() & 0xFFFFFF);
    }
    return out;
}

TEST(BlendTest, RowsMatchThePixelAtATimeFormsBitForBit)
{
    std::mt19937 random(5);
    struct Form {
        const char* name;
        void (*over)(std::uint32_t*, const std::uint32_t*, int);
        void (*tinted)(std::uint32_t*, const std::uint32_t*, int, Tint);
    };
    std::vector<Form> forms { { "chosen", Over, TintedOver }, { "four at a time", OverSse2, TintedSse2 } };
    // The eight-wide form is tried only where the processor can run it; calling it elsewhere would
    // stop the test on an illegal instruction.
    if (HasAvx2())
        forms.push_back({ "eight at a time", OverAvx2, TintedAvx2 });
    const Tint tints[] = { {}, { 255, 255, 255, 128 }, { 255, 255, 255, 0 }, { 10, 200, 255, 255 }, { 0, 0, 0, 1 }, { 37, 91, 250, 77 } };
    // Lengths 0 to 40 take in the empty row and each possible remainder after groups of four or
    // eight: 13 is one eight and five over.
    for (int n = 0; n < 41; ++n) {
        for (int round = 0; round < 20; ++round) {
            // Eight pixels more on both sides than are blended: nothing past a row's end may change.
            const std::vector<std::uint32_t> in = Pixels(random, n + 8);
            std::vector<std::uint32_t> frame = Pixels(random, n + 8);
            for (auto& p : frame)
                p |= 0xFF000000u; // the frame is opaque
            for (const Form& form : forms) {
                std::vector<std::uint32_t> fast = frame, slow = frame;
                form.over(fast.data(), in.data(), n);
                reference::Over(slow.data(), in.data(), n);
                ASSERT_EQ(fast, slow) << form.name << " over, " << n << " pixels";
                for (const Tint& tint : tints) {
                    // Blending writes into its target, so both copies go back to the untouched
                    // frame before each tint.
                    fast = slow = frame;
                    form.tinted(fast.data(), in.data(), n, tint);
                    reference::TintedOver(slow.data(), in.data(), n, tint);
                    ASSERT_EQ(fast, slow) << form.name << " tinted " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << ","
                                          << int(tint.a) << ", " << n << " pixels";
                }
            }
        }
    }
}

TEST(BlendTest, HalfRedOverWhiteIsPink)
{
    std::uint32_t frame[] = { 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u };
    const std::uint32_t red[] = { 0x80FF0000u, 0x80FF0000u, 0x00FF0000u, 0xFF00FF00u, 0x80FF0000u };
    Over(frame, red, 5);
    // Red is 255 in both the sprite and the frame, yet 254 (0xFE) is expected.
    EXPECT_EQ(frame[0], 0xFFFE7F7Fu) << "the rounding every picture so far was drawn with";
    EXPECT_EQ(frame[2], 0xFFFFFFFFu) << "clear leaves the frame";
    EXPECT_EQ(frame[3], 0xFF00FF00u) << "solid replaces it";
    EXPECT_EQ(frame[4], 0xFF800000u);
}

} // namespace
} // namespace tessivo::blend
