#pragma once

#include <string>

namespace tessivo {

// What the device's own settings say, asked of its system: the auto-rotate
// switch, which way up the device is meant to be held, the screen brightness,
// and whether the system has a feature.
class DeviceSettings {
public:
    virtual ~DeviceSettings() = default;

    virtual bool AutoRotationEnabled() const = 0;
    // "portrait" exactly when the device's natural orientation is portrait.
    virtual std::string DefaultOrientation() const = 0;
    virtual int Brightness() const = 0; // 0 to 255
    virtual bool HasSystemFeature(const std::string& feature) const = 0;

    // The desktop's answers, for whoever does not provide others.
    static DeviceSettings& Fallback();
};

// A desktop has no auto-rotate switch to turn off; the window opens in
// portrait; no brightness setting is exposed, so it reports full brightness;
// it has none of a phone's system features.
class DesktopDeviceSettings final : public DeviceSettings {
public:
    bool AutoRotationEnabled() const override { return true; }
    std::string DefaultOrientation() const override { return "portrait"; }
    int Brightness() const override { return 255; }
    bool HasSystemFeature(const std::string&) const override { return false; }
};

} // namespace tessivo
