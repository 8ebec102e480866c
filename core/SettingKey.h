#pragma once

#include <string>
#include <type_traits>

namespace tessivo {

// One stored setting: its name in the settings file, the one type it holds and
// what it reads as while nothing (or a value of another type) is stored.
template <typename T>
struct SettingKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
        "the settings file holds ints, floats and strings");
    using Type = T;

    std::string name;
    T fallback {};
};

} // namespace tessivo
