#include "platform/SdlAppServices.h"

#include "core/Log.h"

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

void SdlAppServices::OpenURL(const std::string& url)
{
    m_requestedUrls.push_back(url);
    // Only web links leave the game: a store or file link means nothing to a desktop browser.
    if (!IsWebLink(url)) {
        Log::Info("not opening ", url, " on the desktop");
        return;
    }
    if (m_headless)
        Log::Info("headless: not opening ", url);
    else if (SDL_OpenURL(url.c_str()) != 0)
        Log::Warning("could not open ", url, ": ", SDL_GetError());
}

void SdlAppServices::SetClipboard(const std::string& text)
{
    m_clipboardUsed = true;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_SetClipboardText(text.c_str()) != 0)
        DesktopAppServices::SetClipboard(text); // no clipboard to reach: keep it for this run
}

std::string SdlAppServices::Clipboard() const
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return DesktopAppServices::Clipboard();
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

} // namespace tessivo
