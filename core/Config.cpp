/*
 * Keeps deployment settings as text and looks them up with the environment taking precedence over
 * stored values. GetInt goes through Get, so numbers follow the same precedence.
 */
#include "core/Config.h"

#include "core/Files.h"
#include "core/Log.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace tessivo {

namespace {
Config g_fallback;
} // namespace

bool Config::LoadFile(const std::string& path)
{
    auto text = Files::Read(path);
    if (!text)
        return false;
    // With exceptions turned off, malformed text yields a discarded value, which fails the object
    // test below just as an array would.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        Log::Error("deployment settings ", path, " are not a JSON object; using the defaults");
        return false;
    }
    for (auto& [key, value] : doc.items()) {
        // Numbers and booleans are kept as their JSON text, so true becomes "true". Nulls, arrays
        // and nested objects are skipped.
        if (value.is_string())
            m_values[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            m_values[key] = value.dump();
    }
    return true;
}

// For example, "ads.unit-1" becomes TESSIVO_ADS_UNIT_1. Keys differing only in case or punctuation
// share one variable.
std::string Config::EnvironmentName(const std::string& key)
{
    std::string name = "TESSIVO_";
    for (char c : key)
        name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_';
    return name;
}

std::string Config::Get(const std::string& key, const std::string& fallback) const
{
    // An empty variable counts as unset, whereas an empty stored value is returned as it is.
    if (const char* env = std::getenv(EnvironmentName(key).c_str()); env && *env)
        return env;
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
}

int Config::GetInt(const std::string& key, int fallback) const
{
    const std::string text = Get(key);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number within int's range: "30" gives 30, while "30s" gives the
    // fallback.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

bool Config::Has(const std::string& key) const
{
    if (const char* env = std::getenv(EnvironmentName(key).c_str()); env && *env)
        return true;
    return m_values.count(key) != 0;
}

Config& Config::Fallback() { return g_fallback; }

} // namespace tessivo
