#include "platform/render/ArtLibrary.h"

#include "core/Files.h"
#include "core/Log.h"
#include "engine/ui/Sprites.h"
#include "platform/render/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace tessivo {

namespace {
// Bumped whenever what Rasterise makes of the same source changes.
constexpr int kRasterFormat = 1;
constexpr int kMaxSide = 2048;

SDL_Surface* ToArgb(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

SDL_Surface* RasteriseSvg(const std::string& svg, int width, int height)
{
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw)
        return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return ToArgb(surface);
}

// The source with its root element asking for exactly width x height, its view box
// stretched to fill it (the rasteriser keeps the aspect of the size it is given).
// Empty when the root has no view box to stretch.
std::string Stretched(const std::string& svg, int width, int height)
{
    const std::size_t open = svg.find("<svg");
    const std::size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos)
        return {};
    std::string tag = svg.substr(open, close - open);
    if (tag.find("viewBox") == std::string::npos)
        return {};
    for (const char* attribute : { " width=", " height=", " preserveAspectRatio=" }) {
        const std::size_t at = tag.find(attribute);
        if (at == std::string::npos)
            continue;
        const std::size_t quote = at + std::strlen(attribute);
        const std::size_t end = quote < tag.size() ? tag.find(tag[quote], quote + 1) : std::string::npos;
        if (end == std::string::npos)
            return {};
        tag.erase(at, end + 1 - at);
    }
    if (!tag.empty() && tag.back() == '/')
        tag.pop_back(); // an empty root draws nothing anyway, but stays well formed
    tag += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" preserveAspectRatio=\"none\"";
    return svg.substr(0, open) + tag + svg.substr(close);
}

std::uint64_t Fnv(std::uint64_t h, std::string_view bytes)
{
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}
} // namespace

ArtLibrary::ArtLibrary()
{
    IMG_Init(IMG_INIT_PNG);
}

ArtLibrary::~ArtLibrary() = default;

void ArtLibrary::SetCacheFolder(const std::string& folder)
{
    m_cache = folder.empty() ? nullptr : std::make_unique<PictureCache>(folder);
}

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
        const auto size = [&](const char* key) {
            const auto v = info.find(key);
            return v != info.end() && v->is_number_integer() ? std::clamp(v->get<int>(), 0, kMaxSide) : 0;
        };
        loaded += Load(name, folder + "/" + info["file"].get<std::string>(), border, size("width"), size("height")) ? 1 : 0;
    }
    return loaded;
}

bool ArtLibrary::LoadFile(const std::string& name, const std::string& path, SpriteBorder border)
{
    return Load(name, path, border, 0, 0);
}

// Vector source and its picture-cache key, from the file's bytes.
bool ArtLibrary::TakeSource(Entry& entry, const std::string& name, const std::string& path, std::string bytes)
{
    if (bytes.find("<svg") == std::string::npos) {
        Log::Warning("art: cannot decode ", path, ": no <svg> element");
        return false;
    }
    const SDL_version* image = IMG_Linked_Version();
    const std::string rasteriser = std::to_string(kRasterFormat) + "/" + std::to_string(image->major) + "."
        + std::to_string(image->minor) + "." + std::to_string(image->patch);
    entry.key = Fnv(Fnv(Fnv(0xcbf29ce484222325ull, rasteriser), name + '\0'), bytes);
    entry.svg = std::move(bytes);
    return true;
}

bool ArtLibrary::Load(const std::string& name, const std::string& path, SpriteBorder border, int width, int height)
{
    const bool vector = std::filesystem::path(path).extension() == ".svg";
    if (vector && width > 0 && height > 0) {
        // Its size is listed: the source is read when the picture is first drawn, as most never are at start.
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            Log::Warning("art: cannot read ", path);
            return false;
        }
        Entry entry;
        entry.unread = path;
        entry.sprite = { name, width, height, border, m_nextVersion++, true };
        ForgetSized(name);
        m_entries[name] = std::move(entry);
        return true;
    }
    auto bytes = Files::Read(path);
    if (!bytes) {
        Log::Warning("art: cannot read ", path);
        return false;
    }
    Entry entry;
    if (vector && !TakeSource(entry, name, path, std::move(*bytes)))
        return false;
    SDL_Surface* natural = nullptr;
    if (entry.svg.empty() || width <= 0 || height <= 0) {
        // A bitmap, or vector art of a size not listed: decoded now for its size.
        const std::string& source = entry.svg.empty() ? *bytes : entry.svg;
        SDL_RWops* rw = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()));
        natural = ToArgb(rw ? IMG_Load_RW(rw, 1) : nullptr);
        if (!natural) {
            Log::Warning("art: cannot decode ", path, ": ", IMG_GetError());
            return false;
        }
        width = natural->w;
        height = natural->h;
    }
    entry.sprite = { name, width, height, border, m_nextVersion++, !entry.svg.empty() };
    ForgetSized(name);
    if (entry.svg.empty())
        entry.natural.reset(natural, SDL_FreeSurface);
    else if (natural)
        KeepSized({ name, width, height }, std::shared_ptr<SDL_Surface>(natural, SDL_FreeSurface)); // decoded for its size anyway
    m_entries[name] = std::move(entry);
    return true;
}

void ArtLibrary::Keep(const std::string& spriteName, const std::shared_ptr<SDL_Surface>& picture)
{
    if (!picture)
        return;
    Add(spriteName, picture.get());
    SpriteInfo info;
    info.name = spriteName;
    info.width = static_cast<float>(picture->w);
    info.height = static_cast<float>(picture->h);
    Sprites::Register(info);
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
    entry.sprite = { name, copy->w, copy->h, border, m_nextVersion++, false };
    entry.natural.reset(copy, SDL_FreeSurface);
    ForgetSized(name);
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
    std::sort(out.begin(), out.end(), [](const Sprite* a, const Sprite* b) { return a->name < b->name; });
    return out;
}

SDL_Surface* ArtLibrary::Natural(const std::string& name)
{
    const Sprite* sprite = Find(name);
    return sprite ? Picture(name, sprite->width, sprite->height) : nullptr;
}

SDL_Surface* ArtLibrary::Rasterise(const Entry& entry, int width, int height)
{
    ++m_rasterised;
    // At the picture's own aspect the rasteriser fills the size as it is; else the
    // view box is stretched to it, as a sprite is stretched to its box.
    if (static_cast<long>(width) * entry.sprite.height == static_cast<long>(height) * entry.sprite.width) {
        SDL_Surface* s = RasteriseSvg(entry.svg, width, height);
        if (!s || (s->w == width && s->h == height))
            return s;
        SDL_FreeSurface(s);
    }
    const std::string stretched = Stretched(entry.svg, width, height);
    SDL_Surface* s = RasteriseSvg(stretched.empty() ? entry.svg : stretched, width, height);
    if (s && (s->w != width || s->h != height)) {
        // No view box to stretch: the picture at its aspect, scaled to the size when drawn.
        Log::Warning("art: ", entry.sprite.name, " has no viewBox; drawn at ", s->w, "x", s->h, " for ", width, "x", height);
    }
    return s;
}

std::shared_ptr<SDL_Surface> ArtLibrary::SharedPicture(const std::string& name, int width, int height)
{
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return nullptr;
    Entry& entry = it->second;
    if (!entry.unread.empty()) {
        const std::string path = std::exchange(entry.unread, {});
        auto bytes = Files::Read(path);
        if (!bytes)
            Log::Warning("art: cannot read ", path);
        else
            TakeSource(entry, name, path, std::move(*bytes)); // else drawn as nothing, logged once
    }
    if (entry.svg.empty())
        return entry.natural; // a bitmap only has the one size
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    auto key = std::make_tuple(name, width, height);
    if (auto s = m_sized.find(key); s != m_sized.end()) {
        s->second.used = ++m_sizedUses;
        return s->second.picture;
    }
    std::shared_ptr<SDL_Surface> picture = m_cache ? m_cache->Load(name, width, height, entry.key) : nullptr;
    if (!picture) {
        picture.reset(Rasterise(entry, width, height), SDL_FreeSurface);
        if (!picture)
            Log::Warning("art: cannot rasterise ", name, " at ", width, "x", height, ": ", IMG_GetError());
        else if (m_cache && picture->w == width && picture->h == height)
            m_cache->Store(name, entry.key, picture);
    }
    return KeepSized(std::move(key), std::move(picture)); // a failure is kept too, so it is logged once
}

namespace {
std::size_t BytesOf(const SDL_Surface* s) { return s ? std::size_t(s->pitch) * std::size_t(s->h) : 0; }
} // namespace

const std::shared_ptr<SDL_Surface>& ArtLibrary::KeepSized(SizeKey key, std::shared_ptr<SDL_Surface> picture)
{
    const std::size_t bytes = BytesOf(picture.get());
    if (m_sizedBytes + bytes > m_sizedBudget && !m_sized.empty()) {
        // The least recently asked for go until a quarter of the budget is free again.
        std::vector<std::pair<std::uint64_t, SizeKey>> byAge;
        for (const auto& [k, sized] : m_sized)
            byAge.emplace_back(sized.used, k);
        std::sort(byAge.begin(), byAge.end());
        for (const auto& [used, k] : byAge) {
            if (m_sizedBytes + bytes <= m_sizedBudget * 3 / 4)
                break;
            auto it = m_sized.find(k);
            m_sizedBytes -= BytesOf(it->second.picture.get());
            m_sized.erase(it);
        }
    }
    Sized& kept = m_sized[std::move(key)];
    m_sizedBytes -= BytesOf(kept.picture.get());
    kept = { std::move(picture), ++m_sizedUses };
    m_sizedBytes += bytes;
    return kept.picture;
}

void ArtLibrary::ForgetSized(const std::string& name, int width, int height)
{
    if (auto it = m_sized.find({ name, width, height }); it != m_sized.end()) {
        m_sizedBytes -= BytesOf(it->second.picture.get());
        m_sized.erase(it);
    }
}

void ArtLibrary::ForgetSized(const std::string& name)
{
    std::erase_if(m_sized, [&](const auto& kv) {
        if (std::get<0>(kv.first) != name)
            return false;
        m_sizedBytes -= BytesOf(kv.second.picture.get());
        return true;
    });
}

} // namespace tessivo
