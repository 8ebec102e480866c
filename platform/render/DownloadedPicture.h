#pragma once

#include "platform/pictures/DecodePicture.h"

#include <memory>
#include <string>

struct SDL_Surface;

namespace tessivo {

class Image;

// Shows a picture decoded while running (a downloaded icon or banner) in an
// image, under a sprite name of its own; false when there is no picture or no
// art library to hold it, and the image keeps what it showed.
bool ShowDownloadedPicture(Image& image, const std::string& spriteName, const std::shared_ptr<SDL_Surface>& picture);

} // namespace tessivo
