/*
 * Answers device queries from public fields that a test sets, counting the two rotation-related
 * queries in one shared counter so a test can see how often the device was asked.
 */
#pragma once

#include "core/DeviceSettings.h"

#include <string>
#include <vector>

namespace tessivo {

// Tests: answers they set, and a count of the auto-rotate and orientation queries.
class RecordingDeviceSettings : public DeviceSettings {
public:
    // The comma operator counts first, then returns the field.
    bool AutoRotationEnabled() const override { return ++rotationQueries, autoRotation; }
    std::string DefaultOrientation() const override { return ++rotationQueries, defaultOrientation; }
    int Brightness() const override { return brightness; }
    bool HasSystemFeature(const std::string& feature) const override
    {
        // Exact, case-sensitive match; with no features listed, each query gives false.
        for (const auto& f : features)
            if (f == feature)
                return true;
        return false;
    }

    bool autoRotation = true;
    std::string defaultOrientation = "portrait";
    int brightness = 128;
    std::vector<std::string> features;
    // Mutable because the queries that count are const.
    mutable int rotationQueries = 0;
};

} // namespace tessivo
