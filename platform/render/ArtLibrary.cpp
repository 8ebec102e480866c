#include "platform/render/ArtLibrary.h"

#include "core/Files.h"
#include "core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace tessivo {

namespace {
SDL_Surface* ToArgb(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

SDL_Surface* RasteriseSvg(const std::vector<unsigned char>& svg, int width, int height)
{
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw)
        return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return ToArgb(surface);
}

int RoundUp(int v, int step) { return std::max(step, (v + step - 1) / step * step); }
} // namespace

void ArtLibrary::SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

ArtLibrary::ArtLibrary()
{
    IMG_Init(IMG_INIT_PNG);
}

ArtLibrary::~ArtLibrary() = default;

int ArtLibrary::LoadFolder(const std::string& folder)
{
    const std::string manifestPath = folder + "/sprites.json";
    auto text = Files::Read(manifestPath);
    if (!text) {
        Log::Warning("art: no sprite list at ", manifestPath);
        return 0;
    }
    auto manifest = nlohmann::json::parse(*text, nullptr, false);
    if (!manifest.is_object() || !manifest["sprites"].is_object()) {
        Log::Error("art: ", manifestPath, " has no \"sprites\" object");
        return 0;
    }
    int loaded = 0;
    for (const auto& [name, info] : manifest["sprites"].items()) {
        if (!info.is_object() || !info.value("file", nlohmann::json()).is_string()) {
            Log::Warning("art: sprite ", name, " has no file");
            continue;
        }
        SpriteBorder border;
        if (auto b = info.find("border"); b != info.end() && b->is_object()) {
            border.left = b->value("left", 0);
            border.bottom = b->value("bottom", 0);
            border.right = b->value("right", 0);
            border.top = b->value("top", 0);
        }
        loaded += LoadFile(name, folder + "/" + info["file"].get<std::string>(), border) ? 1 : 0;
    }
    return loaded;
}

bool ArtLibrary::LoadFile(const std::string& name, const std::string& path, SpriteBorder border)
{
    auto bytes = Files::Read(path);
    if (!bytes) {
        Log::Warning("art: cannot read ", path);
        return false;
    }
    Entry entry;
    const bool svg = std::filesystem::path(path).extension() == ".svg";
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* natural = ToArgb(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!natural) {
        Log::Warning("art: cannot decode ", path, ": ", IMG_GetError());
        return false;
    }
    if (svg)
        entry.svg.assign(bytes->begin(), bytes->end());
    entry.sprite = { name, natural->w, natural->h, border, m_nextVersion++ };
    entry.natural.reset(natural);
    std::erase_if(m_sized, [&](const auto& kv) { return std::get<0>(kv.first) == name; });
    m_entries[name] = std::move(entry);
    return true;
}

void ArtLibrary::Add(const std::string& name, SDL_Surface* surface, SpriteBorder border)
{
    if (!surface)
        return;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) {
        Log::Error("art: cannot copy picture ", name, ": ", SDL_GetError());
        return;
    }
    Entry entry;
    entry.sprite = { name, copy->w, copy->h, border, m_nextVersion++ };
    entry.natural.reset(copy);
    std::erase_if(m_sized, [&](const auto& kv) { return std::get<0>(kv.first) == name; });
    m_entries[name] = std::move(entry);
}

const ArtLibrary::Sprite* ArtLibrary::Find(const std::string& name) const
{
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : &it->second.sprite;
}

std::vector<const ArtLibrary::Sprite*> ArtLibrary::All() const
{
    std::vector<const Sprite*> out;
    for (const auto& [name, entry] : m_entries)
        out.push_back(&entry.sprite);
    return out;
}

SDL_Surface* ArtLibrary::Natural(const std::string& name)
{
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : it->second.natural.get();
}

SDL_Surface* ArtLibrary::Picture(const std::string& name, int width, int height)
{
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return nullptr;
    Entry& entry = it->second;
    if (entry.svg.empty())
        return entry.natural.get(); // a bitmap only has the one size
    width = std::min(RoundUp(width, kSizeStep), 2048);
    height = std::min(RoundUp(height, kSizeStep), 2048);
    if (width == entry.sprite.width && height == entry.sprite.height)
        return entry.natural.get();
    auto key = std::make_tuple(name, width, height);
    if (auto s = m_sized.find(key); s != m_sized.end())
        return s->second.get();
    SDL_Surface* sized = RasteriseSvg(entry.svg, width, height);
    if (!sized)
        return entry.natural.get();
    // Keep the cache bounded: animated sizes would otherwise pile up.
    if (m_sized.size() > 1024)
        m_sized.clear();
    return (m_sized[key] = SurfacePtr(sized)).get();
}

} // namespace tessivo
