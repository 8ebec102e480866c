/*
 * Encodes a patterned frame as PNG, reads it back through SDL_image and compares the pixels one by
 * one, then checks that a null frame is refused with a message.
 */
#include "platform/render/EncodePng.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

namespace tessivo {
namespace {

TEST(EncodePngTest, AShotReadsBackAsTheFrameItWasMadeOf)
{
    // Every channel value in every place, half-transparent ones too, at a width that is no multiple of anything.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 37, 29, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(frame, nullptr);
    // Colour must survive even where alpha is 0: at x 36, y 4 the alpha sum is 256, which wraps to
    // 0, while red is 212.
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x)
            static_cast<Uint32*>(frame->pixels)[y * frame->pitch / 4 + x] = 0x01000000u * Uint32((x * 7 + y) & 0xFF)
                | 0x10000u * Uint32((x * 13) & 0xFF) | 0x100u * Uint32((y * 11) & 0xFF) | Uint32((x ^ y) & 0xFF);
    std::string png, error;
    ASSERT_TRUE(EncodePng(frame, png, error)) << error;
    // The stream reads straight from png's bytes, so png must stay unchanged until loading is
    // done.
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* read = IMG_Load_RW(rw, 1);
    ASSERT_NE(read, nullptr) << IMG_GetError();
    // The loader picks its own pixel format, so the words can be compared only after conversion.
    SDL_Surface* back = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_EQ(back->w, frame->w);
    ASSERT_EQ(back->h, frame->h);
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x)
            ASSERT_EQ(static_cast<Uint32*>(back->pixels)[y * back->pitch / 4 + x], static_cast<Uint32*>(frame->pixels)[y * frame->pitch / 4 + x])
                << x << "," << y;
    SDL_FreeSurface(back);
    SDL_FreeSurface(read);
    SDL_FreeSurface(frame);

    EXPECT_FALSE(EncodePng(nullptr, png, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace tessivo
