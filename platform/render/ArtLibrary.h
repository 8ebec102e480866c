#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace tessivo {

struct SpriteBorder {
    int left = 0, bottom = 0, right = 0, top = 0; // nine-slice insets in sprite pixels
    bool Any() const { return left || bottom || right || top; }
};

// The game's pictures by name: the drawn kit of data/art/ (listed with sizes and
// nine-slice borders in sprites.json) and pictures added while running (downloaded
// artwork, raw images). Vector art is rasterised at the size it is drawn, so it
// stays sharp on every screen.
class ArtLibrary {
public:
    struct Sprite {
        std::string name;
        int width = 0, height = 0; // natural size in pixels
        SpriteBorder border;
        std::uint64_t version = 0; // bumps when an added picture is replaced
    };

    ArtLibrary();
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    // Reads folder/sprites.json and the files it lists. Returns how many loaded;
    // a missing or broken entry is logged and skipped.
    int LoadFolder(const std::string& folder);
    // A picture file (SVG or PNG) under a name of its own.
    bool LoadFile(const std::string& name, const std::string& path, SpriteBorder border = {});
    // Takes a copy of the surface.
    void Add(const std::string& name, SDL_Surface* surface, SpriteBorder border = {});

    const Sprite* Find(const std::string& name) const;
    std::vector<const Sprite*> All() const;

    // The picture at a pixel size (rounded up to a step, for a bounded cache);
    // null when the name is unknown. Owned by the library.
    SDL_Surface* Picture(const std::string& name, int width, int height);
    // The picture at its natural size.
    SDL_Surface* Natural(const std::string& name);

    std::size_t RasterisedCount() const { return m_sized.size(); }

    // Exact sizes blit without scaling; steps of 1 keep it that way.
    static constexpr int kSizeStep = 1;

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const;
    };
    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
    struct Entry {
        Sprite sprite;
        std::vector<unsigned char> svg; // vector source, when it is one
        SurfacePtr natural;
    };

    std::map<std::string, Entry> m_entries;
    std::map<std::tuple<std::string, int, int>, SurfacePtr> m_sized;
    std::uint64_t m_nextVersion = 1;
};

} // namespace tessivo
