#include "platform/SdlAppServices.h"

#include <SDL.h>

namespace tessivo {

std::string SdlAppServices::PreferredLocale() const
{
    std::string locale;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        if (list[0].language) {
            locale = list[0].language;
            if (list[0].country)
                locale += std::string("_") + list[0].country;
        }
        SDL_free(list);
    }
    return locale.empty() ? DesktopAppServices::PreferredLocale() : locale;
}

} // namespace tessivo
