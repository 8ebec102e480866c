#pragma once

#include <cstdint>

namespace tessivo::blend {

// A colour that multiplies a picture's channels and its alpha, 0..255 each.
struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool Tinted() const { return r != 255 || g != 255 || b != 255; }
    bool Faded() const { return a != 255; }
};

// Rows of n ARGB8888 pixels drawn over a row of the frame, which is opaque and
// stays so. Several pixels at a time where the machine can; the results are the
// same bit for bit as the one-pixel-at-a-time forms under Reference.
//
// Over: solid pixels copied, clear ones skipped, the rest blended.
void Over(std::uint32_t* out, const std::uint32_t* in, int n);
// TintedOver: each pixel multiplied by the tint first (alpha too), then as Over.
void TintedOver(std::uint32_t* out, const std::uint32_t* in, int n, Tint tint);

namespace reference {
void Over(std::uint32_t* out, const std::uint32_t* in, int n);
void TintedOver(std::uint32_t* out, const std::uint32_t* in, int n, Tint tint);
} // namespace reference

// The forms Over and TintedOver choose from: four pixels at a time (SSE2, or one
// where there is none), and eight (BlendAvx2.cpp) for processors that have AVX2.
void OverSse2(std::uint32_t* out, const std::uint32_t* in, int n);
void TintedSse2(std::uint32_t* out, const std::uint32_t* in, int n, Tint tint);
bool HasAvx2();
void OverAvx2(std::uint32_t* out, const std::uint32_t* in, int n);
void TintedAvx2(std::uint32_t* out, const std::uint32_t* in, int n, Tint tint);

} // namespace tessivo::blend
