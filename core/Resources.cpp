/*
 * Resolves resource names to files under one root and reads them as text or bytes. Find does the
 * resolving for both loaders and rejects names that would leave the root; List makes the same
 * check itself. Text is shared through a cache, while bytes are read anew on each call. The cache
 * has no lock, so an instance shared between threads needs one outside.
 */
#include "core/Resources.h"
#include "BuildPaths.h"

#include "core/Files.h"
#include "core/Log.h"

#include <algorithm>
#include <filesystem>

namespace tessivo {

namespace fs = std::filesystem;

namespace {

bool Escapes(const std::string& name)
{
    // Resource names come from data files too: never let one climb out of the root.
    fs::path p(name);
    if (p.is_absolute())
        return true;
    // Compares whole path parts: "a/../b" is refused even though it stays inside, while "a..b"
    // passes.
    return std::any_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}
} // namespace

Resources::Resources(std::string root)
    : m_root(std::move(root))
{
}

void Resources::SetRoot(std::string root)
{
    m_root = std::move(root);
    // Cached text belongs to the old root. Callers that still hold some keep it alive through
    // their own pointer.
    m_cache.clear();
}

std::optional<std::string> Resources::Find(const std::string& name) const
{
    if (name.empty() || Escapes(name))
        return std::nullopt;
    std::string trimmed = name;
    // Where a leading slash does not make a path absolute, as on Windows without a drive, joining
    // it would discard the root's folders.
    while (!trimmed.empty() && trimmed.front() == '/')
        trimmed.erase(trimmed.begin());
    const fs::path base = fs::path(m_root) / trimmed;
    std::error_code ec;
    if (fs::is_regular_file(base, ec))
        return base.string();
    // The exact name wins, then this order decides: with both "a.xml" and "a.txt" present, "a"
    // finds the first.
    for (const char* ext : { ".xml", ".txt", ".json", ".csv", ".png", ".wav", ".ogg", ".ttf" }) {
        fs::path candidate = base;
        // Appends rather than replaces, so "a.b" tries "a.b.xml".
        candidate += ext;
        if (fs::is_regular_file(candidate, ec))
            return candidate.string();
    }
    return std::nullopt;
}

std::shared_ptr<const std::string> Resources::LoadText(const std::string& name)
{
    if (auto it = m_cache.find(name); it != m_cache.end())
        return it->second;
    auto path = Find(name);
    if (!path) {
        Log::Warning("resource not found: ", name);
        return nullptr;
    }
    auto text = Files::Read(*path);
    if (!text) {
        Log::Error("resource unreadable: ", *path);
        return nullptr;
    }
    auto shared = std::make_shared<const std::string>(std::move(*text));
    // Keyed by the name as asked: "a" and "a.xml" make two entries. Failures are not stored, so a
    // later call looks again.
    m_cache[name] = shared;
    return shared;
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(const std::string& name) const
{
    auto path = Find(name);
    if (!path)
        return std::nullopt;
    auto text = Files::Read(*path);
    if (!text)
        return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

std::vector<std::string> Resources::List(const std::string& folder, const std::string& extension) const
{
    std::vector<std::string> names;
    if (Escapes(folder))
        return names;
    std::error_code ec;
    // A folder that cannot be opened sets ec and yields no entries, hence an empty list.
    for (auto& entry : fs::directory_iterator(fs::path(m_root) / folder, ec)) {
        if (!entry.is_regular_file())
            continue;
        // The extension is compared with its dot, as in ".xml".
        if (!extension.empty() && entry.path().extension() != extension)
            continue;
        names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t Resources::ReleaseUnused()
{
    std::size_t released = 0;
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        // A count of 1 means the cache is the last holder.
        if (it->second.use_count() == 1) {
            it = m_cache.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

Resources& Resources::Fallback()
{
    static Resources fallback(TESSIVO_DATA_SOURCE_DIR);
    return fallback;
}

} // namespace tessivo
