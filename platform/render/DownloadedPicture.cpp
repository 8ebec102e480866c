/*
 * Hands a decoded picture to the art library under the given sprite name, then sets that name on
 * the image, in that order.
 */
#include "platform/render/DownloadedPicture.h"

#include "core/Locator.h"
#include "engine/ui/Image.h"
#include "platform/render/ArtLibrary.h"

namespace tessivo {

bool ShowDownloadedPicture(Image& image, const std::string& spriteName, const std::shared_ptr<SDL_Surface>& picture)
{
    ArtLibrary* art = Locator::Find<ArtLibrary>();
    if (!picture || !art)
        return false;
    art->Keep(spriteName, picture);
    image.SetSprite(spriteName);
    return true;
}

} // namespace tessivo
