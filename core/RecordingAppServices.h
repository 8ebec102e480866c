/*
 * Stands in for the platform services in tests: getters return public fields that a test may
 * change at any time, and the actions leave a trace in other fields instead of touching the
 * system. Nothing resets the record, so counts and opened addresses add up over the object's life.
 */
#pragma once

#include "core/AppServices.h"

#include <string>
#include <vector>

namespace tessivo {

// Tests: fixed answers and a record of what was asked.
class RecordingAppServices : public AppServices {
public:
    // The parameter has been moved from by the time tempDir is built, hence this->dataDir. Members
    // initialise in declaration order, so dataDir must stay declared before tempDir. "data" gives
    // "data/tmp"; neither folder is created here.
    explicit RecordingAppServices(std::string dataDir) : dataDir(std::move(dataDir)), tempDir(this->dataDir + "/tmp") {}

    std::string PersistentDataPath() const override { return dataDir; }
    std::string TemporaryCachePath() const override { return tempDir; }
    std::string Version() const override { return version; }
    std::string Identifier() const override { return identifier; }
    std::string SystemLanguage() const override { return systemLanguage; }
    std::string DeviceSelectedLanguage() const override { return deviceSelectedLanguage; }
    std::string DeviceModel() const override { return deviceModel; }
    std::string OperatingSystem() const override { return operatingSystem; }
    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    // Keeps the latest text alone, unlike OpenURL, which keeps every request in order.
    void SetClipboard(const std::string& text) override { clipboard = text; }
    std::string Clipboard() const override { return clipboard; }
    void SendToBackground() override { ++backgroundRequests; }
    // Returns to the caller, so a test goes on running after the code under test has asked to
    // quit.
    void Quit() override { ++quitRequests; }

    std::string dataDir;
    std::string tempDir;
    std::string version = "1.0.0";
    std::string identifier = "com.tessivo.game";
    std::string systemLanguage = "English";
    std::string deviceSelectedLanguage;
    std::string deviceModel = "Test Phone";
    std::string operatingSystem = "TestOS 1.0";
    std::string clipboard;
    std::vector<std::string> openedUrls;
    int backgroundRequests = 0;
    int quitRequests = 0;
};

} // namespace tessivo
