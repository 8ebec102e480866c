#include "services/Analytics.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/Log.h"

#include <fstream>

namespace tessivo {

Analytics& Analytics::Fallback()
{
    static JsonLinesAnalytics desktop;
    return desktop;
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const nlohmann::json& parameters)
{
    Append({ { "event", name }, { "parameters", parameters } });
}

void JsonLinesAnalytics::SetUserProperty(const std::string& property, const std::string& value)
{
    Append({ { "userProperty", property }, { "value", value } });
}

void JsonLinesAnalytics::Append(const nlohmann::json& line)
{
    const std::string path = m_path.empty() ? Locator::Get<AppServices>().PersistentDataPath() + "/analytics.jsonl" : m_path;
    std::ofstream out(path, std::ios::app);
    if (!out) {
        Log::Warning("analytics: cannot append to ", path);
        return;
    }
    out << line.dump() << '\n';
}

} // namespace tessivo
