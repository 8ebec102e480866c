#pragma once

#include "engine/ui/SpriteInfo.h"

#include <cstdint>
#include <map>
#include <string>

namespace tessivo {

// Sprites by name; the platform fills it when it loads the art.
class Sprites {
public:
    static void Register(SpriteInfo info);
    static const SpriteInfo* Find(const std::string& name);
    static std::size_t Count();
    static void Clear();
    // Counts the changes to the table: a sprite found when it was last what it is now is still the same one.
    static std::uint64_t Generation() { return s_generation; }

private:
    static std::map<std::string, SpriteInfo>& Table();
    static inline std::uint64_t s_generation = 1;
};

} // namespace tessivo
