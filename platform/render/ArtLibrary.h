#pragma once

#include <cstdint>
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
class ArtLibrary {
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

    // Reads folder/sprites.json and the files it lists. Returns how many loaded;
    // a missing or broken entry is logged and skipped. Vector art whose size the
    // list gives is only read, not yet rasterised.
    int LoadFolder(const std::string& folder);
    // A picture file (SVG or PNG) under a name of its own.
    bool LoadFile(const std::string& name, const std::string& path, SpriteBorder border = {});
    // Takes a copy of the surface.
    void Add(const std::string& name, SDL_Surface* surface, SpriteBorder border = {});

    const Sprite* Find(const std::string& name) const;
    std::vector<const Sprite*> All() const; // by name

    // Vector art at exactly this pixel size (up to 2048 a side), stretched to it as a
    // sprite is stretched to its box; a bitmap at its one size. Null when the name is
    // unknown or the picture cannot be decoded. Owned by the library.
    SDL_Surface* Picture(const std::string& name, int width, int height) { return SharedPicture(name, width, height).get(); }
    // The same, shared: it stays valid for its holders when the library lets it go.
    std::shared_ptr<SDL_Surface> SharedPicture(const std::string& name, int width, int height);
    // The picture at its natural size.
    SDL_Surface* Natural(const std::string& name);

    // Pictures rasterised from vector art so far (not those read from the cache).
    std::uint64_t Rasterised() const { return m_rasterised; }

private:
    struct Entry {
        Sprite sprite;
        std::string svg;          // vector source, when it is one
        std::uint64_t key = 0;    // of the source and the rasteriser, for the picture cache
        std::shared_ptr<SDL_Surface> natural; // bitmaps
    };
    bool Load(const std::string& name, const std::string& path, SpriteBorder border, int width, int height);
    SDL_Surface* Rasterise(const Entry& entry, int width, int height);

    std::unordered_map<std::string, Entry> m_entries; // looked up for every picture drawn
    std::map<std::tuple<std::string, int, int>, std::shared_ptr<SDL_Surface>> m_sized;
    std::uint64_t m_nextVersion = 1;
    std::uint64_t m_rasterised = 0;
    std::unique_ptr<PictureCache> m_cache;
};

} // namespace tessivo
