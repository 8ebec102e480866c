#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tessivo {

// The analytics service as the profile uses it. Until the service starts nobody
// provides it: nothing is sent, the stored counters still change.
class AnalyticsLink {
public:
    virtual ~AnalyticsLink() = default;
    // property: the user-property name ("Video_Watcher", "Adwatcher_AVG", ...).
    virtual void SetUserProperty(const std::string& property, const std::string& value) = 0;
    virtual void LogVirtualCurrencySpent(const std::string& currency, const std::string& item, int value) = 0;
    // "customization" with one parameter named by the kind ("theme", ...) holding the item's id.
    virtual void LogCustomizeEvent(const std::string& kind, const std::string& id) = 0;
    // "watchvideo_other_location" with "location".
    virtual void LogWatchVideoOtherLocationEvent(const std::string& location) = 0;
    // An event with its parameters ("ads_video_show", "adfailinfo_video" with domain, code, message ...).
    virtual void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters = {})
    {
        (void)name, (void)parameters;
    }
};

class RecordingAnalyticsLink : public AnalyticsLink {
public:
    struct Spend {
        std::string currency;
        std::string item;
        int value;
    };
    void SetUserProperty(const std::string& property, const std::string& value) override { properties.emplace_back(property, value); }
    void LogVirtualCurrencySpent(const std::string& currency, const std::string& item, int value) override
    {
        spends.push_back({ currency, item, value });
    }
    void LogCustomizeEvent(const std::string& kind, const std::string& id) override { events.push_back("customization " + kind + "=" + id); }
    void LogWatchVideoOtherLocationEvent(const std::string& location) override { events.push_back("watchvideo_other_location " + location); }

    void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters = {}) override
    {
        std::string event = name;
        for (const auto& [key, value] : parameters)
            event += " " + key + "=" + value;
        events.push_back(event);
    }

    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<Spend> spends;
    std::vector<std::string> events; // "name parameter=value", in order
};

} // namespace tessivo
