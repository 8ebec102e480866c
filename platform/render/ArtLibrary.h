#pragma once

#include "core/TaskPool.h"
#include "platform/pictures/PictureShelf.h"

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace tessivo {

struct SpriteBorder {
    int left = 0, bottom = 0, right = 0, top = 0; // nine-slice insets in sprite pixels
    bool Any() const { return left || bottom || right || top; }
};

class PictureCache;

// The game's pictures by name: the drawn kit of data/art/ (listed with sizes and
// nine-slice borders in sprites.json) and pictures added while running (downloaded
// artwork, raw images). Vector art is rasterised at the size it is drawn, so it
// stays sharp on every screen and is copied one to one; it is rasterised when first
// asked for (or read back from the picture cache), not when loaded.
class ArtLibrary final : public PictureShelf {
public:
    struct Sprite {
        std::string name;
        int width = 0, height = 0; // natural size in pixels
        SpriteBorder border;
        std::uint64_t version = 0; // bumps when an added picture is replaced
        bool scalable = false;     // vector art: drawn at any size; else a bitmap of its one size
    };

    ArtLibrary();
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    // Rasterised vector art is kept in this folder between runs; empty (the default): nowhere.
    void SetCacheFolder(const std::string& folder);
    PictureCache* Cache() const { return m_cache.get(); }

    // Reads folder/sprites.json and finds the files it lists. Returns how many loaded;
    // a missing or broken entry is logged and skipped. Vector art whose size the
    // list gives is read when first drawn (a broken one is then logged and drawn as nothing).
    int LoadFolder(const std::string& folder);
    // A picture file (SVG or PNG) under a name of its own.
    bool LoadFile(const std::string& name, const std::string& path, SpriteBorder border = {});
    // Takes a copy of the surface.
    void Add(const std::string& name, SDL_Surface* surface, SpriteBorder border = {});
    // Adds it, and its sprite at its size to the ones the screens can show.
    void Keep(const std::string& spriteName, const std::shared_ptr<SDL_Surface>& picture) override;

    const Sprite* Find(const std::string& name) const;
    // Grows whenever a sprite is added or replaced.
    std::uint64_t Changes() const { return m_nextVersion; }
    std::vector<const Sprite*> All() const; // by name

    // Vector art at exactly this pixel size (up to 2048 a side), stretched to it as a
    // sprite is stretched to its box; a bitmap at its one size. Null when the name is
    // unknown or the picture cannot be decoded. Owned by the library.
    SDL_Surface* Picture(const std::string& name, int width, int height) { return SharedPicture(name, width, height).get(); }
    // The same, shared: it stays valid for its holders when the library lets it go.
    std::shared_ptr<SDL_Surface> SharedPicture(const std::string& name, int width, int height);
    // The picture at its natural size.
    SDL_Surface* Natural(const std::string& name);
    // Starts making vector art at that size on a worker (read from the picture cache or rasterised), so it is
    // ready, or nearly, when first asked for: pictures a frame needs are made side by side, and a first screen's
    // costliest ones while the rest starts. Nothing for a bitmap, a name not known, or a size kept or on its way.
    void Prefetch(const std::string& name, int width, int height);

    // Pictures rasterised from vector art so far (not those read from the cache).
    std::uint64_t Rasterised() const { return m_rasterised; }
    // Pictures at a size are kept up to this many bytes, the least recently asked for going first (a scaling
    // panel asks for a new size every frame; the renderer holds what it draws for as long as it needs it).
    void SetSizedBudget(std::size_t bytes) { m_sizedBudget = bytes; }
    std::size_t SizedBytes() const { return m_sizedBytes; }
    // Lets go of the picture at that size (its holders keep theirs).
    void ForgetSized(const std::string& name, int width, int height);

private:
    struct Entry {
        Sprite sprite;
        std::string svg;          // vector source, when it is one
        std::string unread;       // the vector source's file, until it is first drawn
        std::uint64_t key = 0;    // of the source and the rasteriser, for the picture cache
        std::shared_ptr<SDL_Surface> natural; // bitmaps
        int bands = 0;            // made in this many bands of rows side by side (the list's "bands")
    };
    using SizeKey = std::tuple<std::string, int, int>;
    struct Sized {
        std::shared_ptr<SDL_Surface> picture;
        std::uint64_t used = 0;
    };
    // What making one picture needs, copied, so a worker shares nothing with the library but the cache folder.
    struct Order {
        std::string name, svg;
        std::uint64_t key = 0;
        int naturalWidth = 0, naturalHeight = 0;
        int width = 0, height = 0;
        int bands = 0;
        PictureCache* cache = nullptr;
    };
    struct Made {
        std::shared_ptr<SDL_Surface> picture;
        bool rasterised = false; // not read from the cache
        std::uint64_t key = 0;   // the picture cache's, to store it under
        std::string error;       // why it could not be rasterised
    };
    bool Load(const std::string& name, const std::string& path, SpriteBorder border, int width, int height, int bands = 0);
    static bool TakeSource(Entry& entry, const std::string& name, const std::string& path, std::string bytes);
    Entry* Source(const std::string& name); // the entry, its vector source read; null when unknown
    Order OrderOf(const std::string& name, const Entry& entry, int width, int height) const;
    static Made Make(const Order& order);
    static SDL_Surface* Banded(const Order& order);
    void DropPending(const std::string& name);
    std::shared_ptr<SDL_Surface> Take(std::map<SizeKey, std::future<Made>>::iterator pending);
    std::shared_ptr<SDL_Surface> Kept(SizeKey key, Made made); // counted, stored in the picture cache, kept sized
    void Harvest();
    const std::shared_ptr<SDL_Surface>& KeepSized(SizeKey key, std::shared_ptr<SDL_Surface> picture);
    void ForgetSized(const std::string& name);

    std::unordered_map<std::string, Entry> m_entries; // looked up for every picture drawn
    std::map<SizeKey, Sized> m_sized;
    std::size_t m_sizedBytes = 0;
    std::size_t m_sizedBudget = 8u << 20;
    std::uint64_t m_sizedUses = 0;
    std::uint64_t m_nextVersion = 1;
    std::uint64_t m_rasterised = 0;
    std::unique_ptr<PictureCache> m_cache;
    std::map<SizeKey, std::future<Made>> m_pending; // prefetched, not yet asked for
    std::unique_ptr<TaskPool> m_workers; // last, so it goes first: its jobs finish while the cache is still there
};

} // namespace tessivo
