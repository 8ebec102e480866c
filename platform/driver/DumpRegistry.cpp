#include "platform/driver/DumpRegistry.h"

namespace tessivo {

namespace {
struct Entry {
    std::uint64_t id;
    DumpRegistry::Provider provider;
};
std::map<std::string, Entry>& Table()
{
    static std::map<std::string, Entry> table;
    return table;
}
std::uint64_t g_nextId = 0;
} // namespace

std::uint64_t DumpRegistry::Add(const std::string& key, Provider provider)
{
    const std::uint64_t id = ++g_nextId;
    Table()[key] = { id, std::move(provider) };
    return id;
}

void DumpRegistry::Remove(std::uint64_t id)
{
    // Only the provider that is still registered under its key is removed, so a
    // replaced provider going away does not take its successor with it.
    std::erase_if(Table(), [id](const auto& kv) { return kv.second.id == id; });
}

bool DumpRegistry::Has(const std::string& key) { return Table().count(key) != 0; }

nlohmann::json DumpRegistry::Call(const std::string& key)
{
    auto it = Table().find(key);
    return it == Table().end() || !it->second.provider ? nlohmann::json() : it->second.provider();
}

std::map<std::string, DumpRegistry::Provider> DumpRegistry::All()
{
    std::map<std::string, Provider> out;
    for (const auto& [key, entry] : Table())
        out[key] = entry.provider;
    return out;
}

void DumpRegistry::Clear() { Table().clear(); }

} // namespace tessivo
