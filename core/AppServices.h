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
    // The device language as an English name: "German", "ChineseSimplified",
    // "SerboCroatian", or "Unknown" for a language without a name of its own here.
    virtual std::string SystemLanguage() const = 0;
    // The device's own answer for the language it is set to, as a language code
    // ("fi", "hin"); empty where the device cannot tell. Asked only for the
    // languages SystemLanguage cannot name precisely.
    virtual std::string DeviceSelectedLanguage() const { return {}; }
    // The device's model and operating system, as a support message names them.
    virtual std::string DeviceModel() const;
    virtual std::string OperatingSystem() const;
    virtual void OpenURL(const std::string& url) = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    virtual std::string Clipboard() const = 0;
    virtual void SendToBackground() = 0;
    virtual void Quit() = 0;

    // The desktop services, for whoever does not provide others.
    static AppServices& Fallback();
};

} // namespace tessivo
