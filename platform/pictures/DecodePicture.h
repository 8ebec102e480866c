#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct SDL_Surface;

namespace tessivo {

// What a picture from outside may weigh: enough for an icon, a banner or a sale's artwork.
inline constexpr std::size_t kMaxPictureBytes = 4u << 20;
inline constexpr int kMaxPictureSide = 2048;

// Decodes a PNG or a JPEG into 32-bit RGBA; none, with a log line, for anything
// else, for more than kMaxPictureBytes, or for a side longer than kMaxPictureSide.
// The format and size are read from the header before any pixels are made, so
// a few bytes that claim a huge picture cost nothing.
std::shared_ptr<SDL_Surface> DecodePicture(const std::string& bytes);

} // namespace tessivo
