#include "platform/render/DownloadedPicture.h"

#include "core/Locator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "platform/render/ArtLibrary.h"

#include <SDL.h>

namespace tessivo {

bool ShowDownloadedPicture(Image& image, const std::string& spriteName, const std::shared_ptr<SDL_Surface>& picture)
{
    ArtLibrary* art = Locator::Find<ArtLibrary>();
    if (!picture || !art)
        return false;
    art->Add(spriteName, picture.get());
    SpriteInfo info;
    info.name = spriteName;
    info.width = static_cast<float>(picture->w);
    info.height = static_cast<float>(picture->h);
    Sprites::Register(info);
    image.SetSprite(spriteName);
    return true;
}

} // namespace tessivo
