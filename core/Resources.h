#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

// Read-only resources of the game, by name relative to the data folder, with or
// without their extension ("Locales/strings-EN" finds "Locales/strings-EN.xml").
// Loaded text is cached and shared; ReleaseUnused drops what nobody holds.
class Resources {
public:
    explicit Resources(std::string root = {});

    const std::string& Root() const { return m_root; }
    void SetRoot(std::string root);

    // Full path of a resource, none when it does not exist.
    std::optional<std::string> Find(const std::string& name) const;
    bool Exists(const std::string& name) const { return Find(name).has_value(); }

    std::shared_ptr<const std::string> LoadText(const std::string& name);
    std::optional<std::vector<unsigned char>> LoadBytes(const std::string& name) const;

    // Names of the resources directly in a folder, without extension.
    std::vector<std::string> List(const std::string& folder, const std::string& extension = {}) const;

    std::size_t ReleaseUnused();
    std::size_t CachedCount() const { return m_cache.size(); }

    // The shipped data folder, for whoever does not provide other resources.
    static Resources& Fallback();

private:
    std::string m_root;
    std::map<std::string, std::shared_ptr<const std::string>> m_cache;
};

} // namespace tessivo
