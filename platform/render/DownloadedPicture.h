#pragma once

#include <memory>
#include <string>

struct SDL_Surface;

namespace tessivo {

class Image;

// Shows a picture decoded while running (a downloaded icon or banner) in an
// image, under a sprite name of its own; false when there is no picture or no
// art library to hold it, and the image keeps what it showed.
bool ShowDownloadedPicture(Image& image, const std::string& spriteName, const std::shared_ptr<SDL_Surface>& picture);
// Decodes an image file's bytes into 32-bit RGBA; none when they are not an image.
std::shared_ptr<SDL_Surface> DecodePicture(const std::string& bytes);

} // namespace tessivo
