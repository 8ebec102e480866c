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

    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<Spend> spends;
};

} // namespace tessivo
