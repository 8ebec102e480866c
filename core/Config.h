#pragma once

#include <map>
#include <string>

namespace tessivo {

// Settings of the deployment: the data cipher key, server hosts, ad unit ids.
// Read from a small JSON file of string values; an environment variable
// TESSIVO_<KEY> (key upper-cased) overrides the file. Nothing secret is
// committed: the defaults of the code are development values.
class Config {
public:
    Config() = default;

    // Loads the file if it exists; a missing file leaves the defaults.
    bool LoadFile(const std::string& path);

    std::string Get(const std::string& key, const std::string& fallback = {}) const;
    int GetInt(const std::string& key, int fallback) const;
    bool Has(const std::string& key) const;
    void Set(const std::string& key, std::string value) { m_values[key] = std::move(value); }

    // Defaults and environment only, for whoever does not provide a loaded one.
    static Config& Fallback();

    static std::string EnvironmentName(const std::string& key);

private:
    std::map<std::string, std::string> m_values;
};

} // namespace tessivo
