#pragma once

#include <string>

namespace tessivo {

// What the app asks of the device it runs on.
class AppServices {
public:
    virtual ~AppServices() = default;

    virtual std::string PersistentDataPath() const = 0; // the private data folder
    virtual std::string TemporaryCachePath() const = 0;
    virtual std::string Version() const = 0;
    virtual std::string Identifier() const = 0;
    virtual std::string SystemLanguage() const = 0; // a language name, e.g. "English"
    virtual void OpenURL(const std::string& url) = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    virtual std::string Clipboard() const = 0;
    virtual void SendToBackground() = 0;
    virtual void Quit() = 0;

    // The desktop services, for whoever does not provide others.
    static AppServices& Fallback();
};

} // namespace tessivo
