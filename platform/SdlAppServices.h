#pragma once

#include "core/DesktopAppServices.h"

#include <string>
#include <vector>

namespace tessivo {

// The desktop services through SDL: the language the player prefers (the
// system's preferred locales, else the locale environment), links opened with
// SDL_OpenURL and the system clipboard. A headless run (the test driver's)
// opens nothing: it keeps the links it was asked to open, and its clipboard
// is SDL's own.
class SdlAppServices final : public DesktopAppServices {
public:
    SdlAppServices(std::string dataDir, bool headless) : DesktopAppServices(std::move(dataDir)), m_headless(headless) {}

    void OpenURL(const std::string& url) override;
    void SetClipboard(const std::string& text) override;
    std::string Clipboard() const override;

    // Every link asked for, opened or not, oldest first.
    const std::vector<std::string>& RequestedUrls() const { return m_requestedUrls; }
    bool ClipboardUsed() const { return m_clipboardUsed; }

protected:
    std::string PreferredLocale() const override;

private:
    bool m_headless;
    bool m_clipboardUsed = false;
    std::vector<std::string> m_requestedUrls;
};

} // namespace tessivo
