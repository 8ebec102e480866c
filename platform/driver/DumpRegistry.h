#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace tessivo {

// What the driver's `dump` reports beyond the screen tree: screens and managers
// add a provider under a key. The key "stack" replaces the default screen
// stack (the active objects under the UI canvas, bottom to top); a key equal to
// an open screen's name becomes that screen's "state"; other keys are reported
// as they are.
class DumpRegistry {
public:
    using Provider = std::function<nlohmann::json()>;

    // Returns an id for Remove; a second provider under one key replaces the first.
    static std::uint64_t Add(const std::string& key, Provider provider);
    static void Remove(std::uint64_t id);
    static bool Has(const std::string& key);
    static nlohmann::json Call(const std::string& key); // null when absent
    static std::map<std::string, Provider> All();
    static void Clear();
};

} // namespace tessivo
