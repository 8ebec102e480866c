/*
 * Keeps the sprites in one table by name. Register and Clear advance s_generation, which tells
 * holders of a pointer from Find to look it up again.
 */
#include "engine/ui/Sprites.h"

#include "engine/ui/UiChanges.h"

namespace tessivo {

std::map<std::string, SpriteInfo>& Sprites::Table()
{
    static std::map<std::string, SpriteInfo> table;
    return table;
}

void Sprites::Register(SpriteInfo info)
{
    // Copied first, because info is moved from before the table is indexed.
    std::string name = info.name;
    Table()[name] = std::move(info);
    ++s_generation;
    UiChanges::Mark();
}

const SpriteInfo* Sprites::Find(const std::string& name)
{
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::size_t Sprites::Count() { return Table().size(); }
void Sprites::Clear()
{
    Table().clear();
    ++s_generation;
}

} // namespace tessivo
