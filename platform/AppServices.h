/*
 * Puts what the app asks of its device (folders, version, language, links, clipboard, leaving)
 * behind one interface, with a static pair of functions to name and reach the current one. The
 * desktop version keeps its clipboard in memory and turns quit and background requests into state
 * that its owner reads back. The recording version answers from public fields and logs the calls.
 */
#pragma once

#include <string>
#include <vector>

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

    // Returns a reference, so a caller has no way to test whether services were set.
    static AppServices& Current();
    static void SetCurrent(AppServices* services);
};

// Desktop: folders under $TESSIVO_DATA_DIR or the XDG data folder; URLs go to xdg-open.
class DesktopAppServices : public AppServices {
public:
    explicit DesktopAppServices(std::string dataDir = {});

    std::string PersistentDataPath() const override { return m_dataDir; }
    std::string TemporaryCachePath() const override { return m_tempDir; }
    std::string Version() const override;
    std::string Identifier() const override;
    std::string SystemLanguage() const override;
    void OpenURL(const std::string& url) override;
    // Held in this object only; other programs do not see the text.
    void SetClipboard(const std::string& text) override { m_clipboard = text; }
    std::string Clipboard() const override { return m_clipboard; }
    void SendToBackground() override { m_backgroundRequests++; }
    // Ends nothing by itself: whoever runs the loop has to look at QuitRequested.
    void Quit() override { m_quitRequested = true; }

    bool QuitRequested() const { return m_quitRequested; }
    int BackgroundRequests() const { return m_backgroundRequests; }

    static std::string DefaultDataDir();

private:
    std::string m_dataDir;
    std::string m_tempDir;
    std::string m_clipboard;
    bool m_quitRequested = false;
    int m_backgroundRequests = 0;
};

// Tests: fixed answers and a record of what was asked.
class RecordingAppServices : public AppServices {
public:
    // The parameter hides the member and has been moved from by the time tempDir is built, hence
    // this->dataDir. "/a" gives "/a/tmp"; the folder is only named here, not created.
    explicit RecordingAppServices(std::string dataDir) : dataDir(std::move(dataDir)), tempDir(this->dataDir + "/tmp") {}

    std::string PersistentDataPath() const override { return dataDir; }
    std::string TemporaryCachePath() const override { return tempDir; }
    std::string Version() const override { return version; }
    std::string Identifier() const override { return identifier; }
    std::string SystemLanguage() const override { return systemLanguage; }
    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    void SetClipboard(const std::string& text) override { clipboard = text; }
    std::string Clipboard() const override { return clipboard; }
    void SendToBackground() override { ++backgroundRequests; }
    void Quit() override { ++quitRequests; }

    // Must stay declared before tempDir: members are initialised in declaration order, and tempDir
    // is built from this one.
    std::string dataDir;
    std::string tempDir;
    // The getters read these fields on each call, so a test can change an answer at any time.
    std::string version = "1.0.0";
    std::string identifier = "com.tessivo.game";
    std::string systemLanguage = "English";
    std::string clipboard;
    std::vector<std::string> openedUrls;
    int backgroundRequests = 0;
    // A count, not a flag, so a test can tell one request from two.
    int quitRequests = 0;
};

} // namespace tessivo
