#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tessivo {

// The analytics service as the game logs to it. Until the service is built the
// desktop keeps every event as one JSON line in "analytics.jsonl" in the data
// folder, so a session's events can be read back.
class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void LogEvent(const std::string& name, const nlohmann::json& parameters) = 0;
    // property: the user-property name ("ScoreAchieved", ...).
    virtual void SetUserProperty(const std::string& property, const std::string& value) = 0;

    // "power_used_" + power, with the board it was used on ("classic", "classicfun", "levelmode").
    void LogPowerUsedEvent(const std::string& power, const std::string& mode)
    {
        LogEvent("power_used_" + power, { { "gamemode", mode } });
    }
    void LogWatchVideoOtherLocationEvent(const std::string& location)
    {
        LogEvent("watchvideo_other_location", { { "location", location } });
    }

    // The desktop's file, in whatever data folder the app runs with.
    static Analytics& Fallback();
};

class JsonLinesAnalytics final : public Analytics {
public:
    // Empty: the data folder of the app's services at each event.
    explicit JsonLinesAnalytics(std::string path = {}) : m_path(std::move(path)) {}
    void LogEvent(const std::string& name, const nlohmann::json& parameters) override;
    void SetUserProperty(const std::string& property, const std::string& value) override;

private:
    void Append(const nlohmann::json& line);

    std::string m_path;
};

// Tests: every event in order.
class RecordingAnalytics final : public Analytics {
public:
    struct Entry {
        std::string name;
        nlohmann::json parameters;
    };
    void LogEvent(const std::string& name, const nlohmann::json& parameters) override { events.push_back({ name, parameters }); }
    void SetUserProperty(const std::string& property, const std::string& value) override { properties.emplace_back(property, value); }

    std::vector<Entry> events;
    std::vector<std::pair<std::string, std::string>> properties;
};

} // namespace tessivo
