#include "platform/render/DownloadedPicture.h"

#include "core/Locator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "platform/render/ArtLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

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

std::shared_ptr<SDL_Surface> DecodePicture(const std::string& bytes)
{
    if (bytes.empty())
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    return rgba ? std::shared_ptr<SDL_Surface>(rgba, SDL_FreeSurface) : nullptr;
}

} // namespace tessivo
