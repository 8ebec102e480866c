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
#include <thread>
#include <nlohmann/json.hpp>

namespace tessivo {

namespace {
// Bumped whenever what Make rasterises of the same source changes.
constexpr int kRasterFormat = 1;
constexpr int kMaxSide = 2048;

// The rasteriser's ABGR rows into ARGB ones from row `at` of out: red and blue swap places.
void SwapInto(const SDL_Surface* in, SDL_Surface* out, int at)
{
    for (int y = 0; y < in->h; ++y) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(in->pixels) + std::ptrdiff_t(y) * in->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + std::ptrdiff_t(at + y) * out->pitch);
        for (int x = 0; x < in->w; ++x)
            to[x] = (from[x] & 0xFF00FF00u) | (from[x] & 0xFFu) << 16 | (from[x] >> 16 & 0xFFu);
    }
}

SDL_Surface* ToArgb(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    SDL_Surface* converted = nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_MUSTLOCK(surface)) {
        // What the rasteriser gives. SDL's conversion takes its general path for it, several milliseconds for a
        // backdrop.
        converted = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (converted)
            SwapInto(surface, converted, 0);
    } else {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    SDL_FreeSurface(surface);
    return converted;
}

// As the rasteriser gives it (ABGR).
SDL_Surface* RasteriseRaw(const std::string& svg, int width, int height)
{
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw)
        return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

SDL_Surface* RasteriseSvg(const std::string& svg, int width, int height) { return ToArgb(RasteriseRaw(svg, width, height)); }

// Rows [y0, y1) of a picture `height` rows high; all of them by default.
struct Band {
    int y0 = 0, y1 = -1;
};

// The source with its root element asking for exactly width x height, its view box
// stretched to fill it (the rasteriser keeps the aspect of the size it is given); of a
// band, the part of the view box its rows show, stretched to width x its rows.
// Empty when the root has no view box to stretch.
std::string Stretched(const std::string& svg, int width, int height, Band band = {})
{
    const std::size_t open = svg.find("<svg");
    const std::size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos)
        return {};
    std::string tag = svg.substr(open, close - open);
    if (tag.find("viewBox") == std::string::npos)
        return {};
    const bool banded = band.y1 >= 0;
    std::string box;
    for (const char* attribute : { " width=", " height=", " preserveAspectRatio=", " viewBox=" }) {
        const bool isBox = std::strcmp(attribute, " viewBox=") == 0;
        if (isBox && !banded)
            continue;
        const std::size_t at = tag.find(attribute);
        if (at == std::string::npos)
            continue;
        const std::size_t quote = at + std::strlen(attribute);
        const std::size_t end = quote < tag.size() ? tag.find(tag[quote], quote + 1) : std::string::npos;
        if (end == std::string::npos)
            return {};
        if (isBox)
            box = tag.substr(quote + 1, end - quote - 1);
        tag.erase(at, end + 1 - at);
    }
    if (!tag.empty() && tag.back() == '/')
        tag.pop_back(); // an empty root draws nothing anyway, but stays well formed
    if (banded) {
        double x = 0, y = 0, w = 0, h = 0;
        std::replace(box.begin(), box.end(), ',', ' ');
        if (std::sscanf(box.c_str(), "%lf %lf %lf %lf", &x, &y, &w, &h) != 4 || height <= 0)
            return {};
        char part[160];
        std::snprintf(part, sizeof part, " viewBox=\"%.17g %.17g %.17g %.17g\"", x, y + h * band.y0 / height, w,
                      h * (band.y1 - band.y0) / height);
        tag += part;
        height = band.y1 - band.y0;
    }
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
        loaded += Load(name, folder + "/" + info["file"].get<std::string>(), border, size("width"), size("height"), std::min(size("bands"), 8)) ? 1 : 0;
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

bool ArtLibrary::Load(const std::string& name, const std::string& path, SpriteBorder border, int width, int height, int bands)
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
        entry.bands = bands;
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
    entry.bands = bands;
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

// At the picture's own aspect the rasteriser fills the size as it is; else the view box is stretched to it, as a
// sprite is stretched to its box. Touches nothing of the library's, so it runs on the workers too.
ArtLibrary::Made ArtLibrary::Make(const Order& order)
{
    Made made;
    if (order.cache)
        made.picture = order.cache->Load(order.name, order.width, order.height, order.key);
    if (made.picture)
        return made;
    made.rasterised = true;
    made.key = order.key;
    SDL_Surface* s = order.bands > 1 && order.height >= 64 * order.bands ? Banded(order) : nullptr;
    if (!s && static_cast<long>(order.width) * order.naturalHeight == static_cast<long>(order.height) * order.naturalWidth) {
        s = RasteriseSvg(order.svg, order.width, order.height);
        if (s && (s->w != order.width || s->h != order.height)) {
            SDL_FreeSurface(s);
            s = nullptr;
        }
    }
    if (!s) {
        const std::string stretched = Stretched(order.svg, order.width, order.height);
        s = RasteriseSvg(stretched.empty() ? order.svg : stretched, order.width, order.height);
    }
    if (!s)
        made.error = IMG_GetError(); // the thread's own
    else if (s->w != order.width || s->h != order.height)
        Log::Warning("art: ", order.name, " has no viewBox; drawn at ", s->w, "x", s->h, " for ", order.width, "x", order.height);
    made.picture.reset(s, SDL_FreeSurface);
    return made;
}

// Art whose rows come out the same made apart (the list says so, a test holds it to that) is made in bands of
// rows side by side. Null when a band fails: the picture is then made whole.
SDL_Surface* ArtLibrary::Banded(const Order& order)
{
    const int n = order.bands;
    auto band = [&order, n](int i) -> SDL_Surface* {
        const Band rows { order.height * i / n, order.height * (i + 1) / n };
        const std::string part = Stretched(order.svg, order.width, order.height, rows);
        SDL_Surface* s = part.empty() ? nullptr : RasteriseRaw(part, order.width, rows.y1 - rows.y0);
        if (s && (s->w != order.width || s->h != rows.y1 - rows.y0 || s->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_MUSTLOCK(s))) {
            SDL_FreeSurface(s);
            s = nullptr;
        }
        return s;
    };
    std::vector<std::future<SDL_Surface*>> others;
    for (int i = 1; i < n; ++i)
        others.push_back(std::async(std::launch::async, band, i));
    std::vector<SDL_Surface*> bands { band(0) };
    for (auto& other : others)
        bands.push_back(other.get());
    SDL_Surface* whole = nullptr;
    if (std::find(bands.begin(), bands.end(), nullptr) == bands.end())
        whole = SDL_CreateRGBSurfaceWithFormat(0, order.width, order.height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < n; ++i) {
        if (whole)
            SwapInto(bands[i], whole, order.height * i / n);
        SDL_FreeSurface(bands[i]);
    }
    return whole;
}

ArtLibrary::Entry* ArtLibrary::Source(const std::string& name)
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
    return &entry;
}

void ArtLibrary::Prefetch(const std::string& name, int width, int height)
{
    Entry* entry = Source(name);
    if (!entry || entry->svg.empty())
        return;
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    SizeKey key { name, width, height };
    if (m_sized.contains(key) || m_pending.contains(key))
        return;
    if (!m_workers) {
        const unsigned cores = std::thread::hardware_concurrency();
        m_workers = std::make_unique<TaskPool>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u));
    }
    m_pending.emplace(std::move(key), m_workers->Run([order = OrderOf(name, *entry, width, height)] { return Make(order); }));
}

void ArtLibrary::DropPending(const std::string& name)
{
    // A source replaced while its picture is being made: that picture is of the old one.
    for (auto it = m_pending.lower_bound({ name, 0, 0 }); it != m_pending.end() && std::get<0>(it->first) == name;) {
        it->second.wait(); // its worker reads the cache folder, which must outlive it
        it = m_pending.erase(it);
    }
}

std::shared_ptr<SDL_Surface> ArtLibrary::SharedPicture(const std::string& name, int width, int height)
{
    if (!m_pending.empty())
        Harvest();
    Entry* entry = Source(name);
    if (!entry)
        return nullptr;
    if (entry->svg.empty())
        return entry->natural; // a bitmap only has the one size
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    auto key = std::make_tuple(name, width, height);
    if (auto s = m_sized.find(key); s != m_sized.end()) {
        s->second.used = ++m_sizedUses;
        return s->second.picture;
    }
    if (auto pending = m_pending.find(key); pending != m_pending.end())
        return Take(pending);
    return Kept(std::move(key), Make(OrderOf(name, *entry, width, height)));
}

ArtLibrary::Order ArtLibrary::OrderOf(const std::string& name, const Entry& entry, int width, int height) const
{
    return { name, entry.svg, entry.key, entry.sprite.width, entry.sprite.height, width, height, entry.bands, m_cache.get() };
}

std::shared_ptr<SDL_Surface> ArtLibrary::Take(std::map<SizeKey, std::future<Made>>::iterator pending)
{
    SizeKey key = pending->first;
    Made made = pending->second.get();
    m_pending.erase(pending);
    return Kept(std::move(key), std::move(made));
}

std::shared_ptr<SDL_Surface> ArtLibrary::Kept(SizeKey key, Made made)
{
    const auto& [name, width, height] = key;
    if (made.rasterised) {
        ++m_rasterised;
        if (!made.picture)
            Log::Warning("art: cannot rasterise ", name, " at ", width, "x", height, ": ", made.error);
        else if (m_cache && made.picture->w == width && made.picture->h == height)
            m_cache->Store(name, made.key, made.picture);
    }
    return KeepSized(std::move(key), std::move(made.picture)); // a failure is kept too, so it is logged once
}

void ArtLibrary::Harvest()
{
    // Made and never asked for (a screen that went before it was drawn): kept among the sized pictures, under
    // their budget, rather than held here for good.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        auto next = std::next(it);
        if (it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            Take(it);
        it = next;
    }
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
    if (auto it = m_pending.find({ name, width, height }); it != m_pending.end()) {
        it->second.wait();
        m_pending.erase(it);
    }
    if (auto it = m_sized.find({ name, width, height }); it != m_sized.end()) {
        m_sizedBytes -= BytesOf(it->second.picture.get());
        m_sized.erase(it);
    }
}

void ArtLibrary::ForgetSized(const std::string& name)
{
    DropPending(name);
    std::erase_if(m_sized, [&](const auto& kv) {
        if (std::get<0>(kv.first) != name)
            return false;
        m_sizedBytes -= BytesOf(kv.second.picture.get());
        return true;
    });
}

} // namespace tessivo
