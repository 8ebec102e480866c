#pragma once

#include <memory>
#include <string>

struct SDL_Surface;

namespace tessivo {

// Where a picture decoded while running is kept under a sprite name, for the
// screens to show by that name; the app's art library is the shelf.
class PictureShelf {
public:
    virtual ~PictureShelf() = default;
    virtual void Keep(const std::string& spriteName, const std::shared_ptr<SDL_Surface>& picture) = 0;
};

} // namespace tessivo
