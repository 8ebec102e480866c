#pragma once

#include "engine/ui/SpriteInfo.h"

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

private:
    static std::map<std::string, SpriteInfo>& Table();
};

} // namespace tessivo
