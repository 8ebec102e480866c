/*
 * Writes analytics calls and crash breadcrumbs to local files, one JSON object a line.
 * JsonLinesAnalytics and JsonLinesCrashReport each own a JsonLinesFile and only shape the fields;
 * Append adds the time, moves a full file aside and writes. The key names tell the kinds of line
 * apart. The clock is held by reference and must outlive these objects.
 */
#include "services/AnalyticsService.h"

#include "core/Log.h"
#include "core/WallClock.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace tessivo {

JsonLinesFile::JsonLinesFile(std::string path, const WallClock& clock, std::uintmax_t maxBytes)
    : m_path(std::move(path)), m_clock(clock), m_maxBytes(maxBytes)
{
}

void JsonLinesFile::Append(const nlohmann::json& fields)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto size = fs::file_size(m_path, ec);
    // The ec test matters: for a missing file file_size returns the largest value, which would
    // pass as full. Size is checked before writing, so the last line may run past the limit.
    if (!ec && size >= m_maxBytes) {
        fs::rename(m_path, m_path + ".1", ec);
        // After a failed move the line still goes to the old file, which keeps growing.
        if (ec)
            Log::Warning("analytics: cannot move ", m_path, " aside: ", ec.message());
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.Now().time_since_epoch()).count();
    // Dividing by 1000.0 keeps the milliseconds: 1500 becomes 1.5.
    nlohmann::json line { { "time", static_cast<double>(ms) / 1000.0 } };
    line.update(fields);
    std::ofstream out(m_path, std::ios::app);
    if (!out) {
        Log::Warning("analytics: cannot append to ", m_path);
        return;
    }
    out << line.dump() << '\n';
    out.flush();
}

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& folder, const WallClock& clock, std::uintmax_t maxBytes)
    : m_file(folder + "/" + kFileName, clock, maxBytes)
{
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const nlohmann::json& parameters)
{
    m_file.Append({ { "event", name }, { "parameters", parameters.is_null() ? nlohmann::json::object() : parameters } });
}

void JsonLinesAnalytics::SetUserProperty(const std::string& name, const std::string& value)
{
    m_file.Append({ { "userProperty", name }, { "value", value } });
}

// Only recorded: false does not stop later lines.
void JsonLinesAnalytics::SetAnalyticsCollectionEnabled(bool enabled) { m_file.Append({ { "collection", enabled } }); }

void JsonLinesAnalytics::SetSessionTimeoutDuration(double seconds) { m_file.Append({ { "sessionTimeout", seconds } }); }

JsonLinesCrashReport::JsonLinesCrashReport(const std::string& folder, const WallClock& clock, std::uintmax_t maxBytes)
    : m_file(folder + "/" + kFileName, clock, maxBytes)
{
}

void JsonLinesCrashReport::SetCustomKey(const std::string& key, const std::string& value)
{
    m_file.Append({ { "key", key }, { "value", value } });
}

void JsonLinesCrashReport::Log(const std::string& message) { m_file.Append({ { "log", message } }); }

void JsonLinesCrashReport::RecordException(const std::string& what) { m_file.Append({ { "exception", what } }); }

} // namespace tessivo
