#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tessivo {

class WallClock;

// What reaches the analytics and crash-report service once it runs. The game
// talks to Analytics and FirebaseController, which hold these back until the
// service reported ready.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& name, const nlohmann::json& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetSessionTimeoutDuration(double seconds) = 0;
};

class CrashReportService {
public:
    virtual ~CrashReportService() = default;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void Log(const std::string& message) = 0;
    virtual void RecordException(const std::string& what) = 0;
};

// One JSON object a line, each written through at once so that a crash leaves
// what came before it. Past maxBytes the file moves to FILE.1 (one older
// generation kept) and starts again.
class JsonLinesFile {
public:
    JsonLinesFile(std::string path, const WallClock& clock, std::uintmax_t maxBytes);
    // Adds "time" (Unix seconds, to the millisecond) in front of the line's own fields.
    void Append(const nlohmann::json& fields);
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    const WallClock& m_clock;
    std::uintmax_t m_maxBytes;
};

// The desktop's stand-in: "analytics.jsonl" in the data folder, a line per
// event, user property, screen view or collection setting.
class JsonLinesAnalytics final : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::uintmax_t kMaxBytes = 1 << 20;
    JsonLinesAnalytics(const std::string& folder, const WallClock& clock, std::uintmax_t maxBytes = kMaxBytes);

    void LogEvent(const std::string& name, const nlohmann::json& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetSessionTimeoutDuration(double seconds) override;

private:
    JsonLinesFile m_file;
};

// The desktop's crash breadcrumbs: "crash_breadcrumbs.jsonl" beside it.
class JsonLinesCrashReport final : public CrashReportService {
public:
    static constexpr const char* kFileName = "crash_breadcrumbs.jsonl";
    static constexpr std::uintmax_t kMaxBytes = 64 << 10;
    JsonLinesCrashReport(const std::string& folder, const WallClock& clock, std::uintmax_t maxBytes = kMaxBytes);

    void SetCustomKey(const std::string& key, const std::string& value) override;
    void Log(const std::string& message) override;
    void RecordException(const std::string& what) override;

private:
    JsonLinesFile m_file;
};

// Tests: everything that reached the service, in order, as "kind name value".
class RecordingAnalyticsService final : public AnalyticsService, public CrashReportService {
public:
    struct Entry {
        std::string kind; // event, property, collection, timeout, key, log, exception
        std::string name;
        nlohmann::json value;
        bool operator==(const Entry&) const = default;
    };
    void LogEvent(const std::string& name, const nlohmann::json& parameters) override { entries.push_back({ "event", name, parameters }); }
    void SetUserProperty(const std::string& name, const std::string& value) override { entries.push_back({ "property", name, value }); }
    void SetAnalyticsCollectionEnabled(bool enabled) override { entries.push_back({ "collection", "", enabled }); }
    void SetSessionTimeoutDuration(double seconds) override { entries.push_back({ "timeout", "", seconds }); }
    void SetCustomKey(const std::string& key, const std::string& value) override { entries.push_back({ "key", key, value }); }
    void Log(const std::string& message) override { entries.push_back({ "log", message, nullptr }); }
    void RecordException(const std::string& what) override { entries.push_back({ "exception", what, nullptr }); }

    std::vector<Entry> entries;
};

} // namespace tessivo
