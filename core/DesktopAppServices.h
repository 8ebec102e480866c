#pragma once

#include "core/AppServices.h"

#include <string>

namespace tessivo {

// Desktop: folders under $TESSIVO_DATA_DIR or the XDG data folder; URLs go to
// xdg-open; the language from LC_ALL, LC_MESSAGES or LANG.
class DesktopAppServices : public AppServices {
public:
    explicit DesktopAppServices(std::string dataDir = {});

    std::string PersistentDataPath() const override { return m_dataDir; }
    std::string TemporaryCachePath() const override { return m_tempDir; }
    std::string Version() const override;
    std::string Identifier() const override;
    std::string SystemLanguage() const override;
    std::string DeviceSelectedLanguage() const override;
    void OpenURL(const std::string& url) override;
    void SetClipboard(const std::string& text) override { m_clipboard = text; }
    std::string Clipboard() const override { return m_clipboard; }
    // A desktop window has no background to go to: leaving it ends the app.
    void SendToBackground() override
    {
        m_backgroundRequests++;
        m_quitRequested = true;
    }
    void Quit() override { m_quitRequested = true; }

    bool QuitRequested() const { return m_quitRequested; }
    int BackgroundRequests() const { return m_backgroundRequests; }

    static std::string DefaultDataDir();
    static bool IsWebLink(const std::string& url);

    // A locale such as "de_DE.UTF-8" or "zh-Hant-TW" as the device language's
    // name ("German", "ChineseTraditional", "Unknown") and as its code ("de").
    static std::string LanguageName(const std::string& locale);
    static std::string LanguageCode(const std::string& locale);

protected:
    // The locale the player prefers; empty when the device tells none.
    virtual std::string PreferredLocale() const;

private:
    std::string m_dataDir;
    std::string m_tempDir;
    std::string m_clipboard;
    bool m_quitRequested = false;
    int m_backgroundRequests = 0;
};

} // namespace tessivo
