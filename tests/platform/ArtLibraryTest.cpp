/*
 * Checks how pictures are loaded, rasterised at the size asked for, prefetched and kept in memory
 * and on disk. Most tests load a small two-coloured SVG as "halves", ask for a size, and then read
 * single pixels or compare the whole with a picture from a second library that has no cache
 * folder. The Rasterised() count tells a picture drawn anew from one that was kept. Where one
 * library reads what another stored, the cache folder is set before loading and the first cache is
 * flushed before the second library starts.
 */
#include "platform/render/ArtLibrary.h"
#include "platform/render/PictureCache.h"
#include "BuildPaths.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace tessivo {
namespace {

namespace fs = std::filesystem;

// The game's real art in the source tree, read by the tests of listed sprites; the others work on
// files they write themselves.
const std::string kArt = std::string(TESSIVO_DATA_SOURCE_DIR) + "/art";

// Red on the left half of the view box, blue on the right.
const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                      R"(<rect width="5" height="10" fill="#ff0000"/><rect x="5" width="5" height="10" fill="#0000ff"/></svg>)";

// Reads one pixel as 0xAARRGGBB, for surfaces of four bytes a pixel. The pitch counts bytes, so
// the row is found before the cast to 32-bit pixels.
Uint32 PixelOf(SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Compares row by row and only w * 4 bytes of each, since the pitch may add padding whose content
// means nothing: a row 11 pixels wide is compared over 44 bytes. A null surface gives false, so a
// picture that failed to load can't pass as equal. Both surfaces must have the same four-byte
// format, which isn't checked.
bool SamePixels(SDL_Surface* a, SDL_Surface* b)
{
    if (!a || !b || a->w != b->w || a->h != b->h)
        return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
            return false;
    return true;
}

// Gives each test a folder with halves.svg in it. The process id in its name keeps test processes
// running side by side out of each other's files.
class ArtLibraryTest : public ::testing::Test {
protected:
    ArtLibraryTest()
        : dir(fs::temp_directory_path() / ("tessivo-art-" + std::to_string(::getpid())))
    {
        fs::create_directories(dir);
        Write("halves.svg", kHalves);
    }
    // Runs after the test body's locals are destroyed, so the libraries and caches declared there
    // are gone before their folder is.
    ~ArtLibraryTest() override { fs::remove_all(dir); }

    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when the next line loads it. An existing file is overwritten, which is how a test changes a
    // picture under the same name.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(ArtLibraryTest, ListedSizesAreTheFilesOwnAndNothingIsRasterisedOnLoad)
{
    // The list's sizes stand in for decoding at start, so they must be the files' own.
    ArtLibrary lazy;
    const int loaded = lazy.LoadFolder(kArt);
    ASSERT_GT(loaded, 40);
    // Must be read before the loop, which asks for natural sizes and so may rasterise.
    EXPECT_EQ(lazy.Rasterised(), 0u);
    const nlohmann::json listing = nlohmann::json::parse(std::ifstream(kArt + "/sprites.json"))["sprites"];
    for (const ArtLibrary::Sprite* s : lazy.All()) {
        // This surface belongs to the test and is freed below; the one from Natural stays the
        // library's and must not be.
        SDL_Surface* decoded = IMG_Load((kArt + "/" + listing.at(s->name).at("file").get<std::string>()).c_str());
        ASSERT_NE(decoded, nullptr) << s->name;
        EXPECT_EQ(s->width, decoded->w) << s->name;
        EXPECT_EQ(s->height, decoded->h) << s->name;
        SDL_Surface* natural = lazy.Natural(s->name);
        ASSERT_NE(natural, nullptr) << s->name;
        EXPECT_EQ(natural->w, decoded->w) << s->name;
        SDL_FreeSurface(decoded);
    }
}

TEST_F(ArtLibraryTest, VectorArtIsRasterisedAtExactlyTheSizeAskedFor)
{
    ArtLibrary art;
    ASSERT_TRUE(art.LoadFile("halves", Path("halves.svg")));
    const Uint32 red = 0xFFFF0000u, blue = 0xFF0000FFu;
    const struct {
        int width, height;
    } sizes[] = { { 10, 10 }, { 100, 100 }, { 200, 20 }, { 20, 200 }, { 7, 3 }, { 4000, 5 } };
    for (const auto& size : sizes) {
        SDL_Surface* s = art.Picture("halves", size.width, size.height);
        ASSERT_NE(s, nullptr);
        // Width is capped at 2048 and the height is left alone: 4000x5 comes out as 2048x5, not
        // scaled down in proportion.
        const int w = std::min(size.width, 2048);
        ASSERT_EQ(s->w, w) << size.width << "x" << size.height;
        ASSERT_EQ(s->h, size.height) << size.width << "x" << size.height;
        // Stretched, not fitted: each colour fills its half of the whole width.
        EXPECT_EQ(PixelOf(s, 0, 0), red) << size.width << "x" << size.height;
        // The columns next to the middle are chosen so that an odd width works. At width 7 the
        // border falls inside column 3, which may mix both colours, so red is read at 7 / 2 - 1 =
        // 2 and blue at (7 + 1) / 2 = 4.
        EXPECT_EQ(PixelOf(s, w / 2 - 1, s->h - 1), red) << size.width << "x" << size.height;
        EXPECT_EQ(PixelOf(s, (w + 1) / 2, 0), blue) << size.width << "x" << size.height;
        EXPECT_EQ(PixelOf(s, w - 1, s->h - 1), blue) << size.width << "x" << size.height;
    }
    EXPECT_EQ(art.Picture("halves", 200, 20), art.Picture("halves", 200, 20)) << "kept, not rasterised again";
    EXPECT_EQ(art.Picture("nothing", 10, 10), nullptr);
}

TEST_F(ArtLibraryTest, SizesKeptStayUnderTheBudgetAndAHeldPictureOutlivesItsPlace)
{
    // A panel scaling in asks for a new size every frame; the oldest go, not the one asked for last.
    ArtLibrary art;
    ASSERT_TRUE(art.LoadFile("halves", Path("halves.svg")));
    // At four bytes a pixel the 100x100 picture takes 40000 bytes and the 199x199 one 158404. The
    // budget of 409600 therefore holds only two of the largest, and the loop forces older sizes
    // out.
    art.SetSizedBudget(400 * 1024);
    // Shares ownership, unlike the plain pointer from Picture, which is good only while the
    // library keeps that size.
    std::shared_ptr<SDL_Surface> held = art.SharedPicture("halves", 100, 100);
    for (int side = 101; side < 200; ++side) {
        ASSERT_NE(art.Picture("halves", side, side), nullptr);
        EXPECT_LE(art.SizedBytes(), 400u * 1024) << side;
    }
    // Taken after the loop, so the next request shows whether 199 was kept, and the one for 100
    // must raise the count although the held copy still exists.
    const std::uint64_t rasterised = art.Rasterised();
    EXPECT_NE(art.Picture("halves", 199, 199), nullptr);
    EXPECT_EQ(art.Rasterised(), rasterised) << "the newest size is kept";
    EXPECT_EQ(PixelOf(held.get(), 0, 0), 0xFFFF0000u) << "a holder keeps its picture after the library let it go";
    EXPECT_EQ(PixelOf(art.Picture("halves", 100, 100), 99, 99), 0xFF0000FFu) << "asked for again, it is made again";
    EXPECT_GT(art.Rasterised(), rasterised);
}

TEST_F(ArtLibraryTest, PictureCacheServesLaterRunsAndNeverAStalePicture)
{
    const std::string cache = Path("cache");
    // Each run starts with a new library, so nothing but the folder on disk carries over from the
    // run before. The library without a cache folder draws the picture from the current file as
    // the reference, which would expose a stale one.
    auto run = [&](std::uint64_t expectRasterised, const char* what) {
        ArtLibrary art;
        art.SetCacheFolder(cache);
        EXPECT_TRUE(art.LoadFile("halves", Path("halves.svg")));
        SDL_Surface* s = art.Picture("halves", 60, 30);
        EXPECT_EQ(art.Rasterised(), expectRasterised) << what;
        ArtLibrary fresh;
        fresh.LoadFile("halves", Path("halves.svg"));
        EXPECT_TRUE(SamePixels(s, fresh.Picture("halves", 60, 30))) << what;
        // Finishes the pending writes, so that the next run finds the picture on disk.
        art.Cache()->Flush();
    };
    run(1, "first run");
    run(0, "second run, from the cache");
    // Another picture under the same name is a miss.
    std::string green = kHalves;
    // The new colour has as many characters as the old one, so neither the name nor the file's
    // length gives the change away.
    green.replace(green.find("#0000ff"), 7, "#00ff00");
    Write("halves.svg", green);
    run(1, "changed picture");
    run(0, "changed picture again");
    // A cut-short or foreign file is drawn afresh and replaced.
    for (const auto& entry : fs::directory_iterator(cache))
        fs::resize_file(entry.path(), 100);
    // A 60x30 picture needs 7200 bytes of pixels, so a file of 100 can't hold it.
    run(1, "cut-short cache file");
    run(0, "after the cut-short one was replaced");
}

TEST_F(ArtLibraryTest, PicturesAreTheRasterisersOwnColoursInOurPixelOrder)
{
    // Red and blue swap places on the way from the rasteriser; alpha and green stay as they are.
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="1" viewBox="0 0 4 1">)"
                            R"(<rect width="1" height="1" fill="#123456"/><rect x="1" width="1" height="1" fill="#fedcba" fill-opacity="0.5"/>)"
                            R"(<rect x="2" width="1" height="1" fill="#00ff80" fill-opacity="0.25"/></svg>)";
    // Three colours with different alpha, and a fourth column left transparent.
    Write("colours.svg", svg);
    ArtLibrary art;
    ASSERT_TRUE(art.LoadFile("colours", Path("colours.svg")));
    SDL_Surface* ours = art.Picture("colours", 40, 10);
    // Reads straight from svg's memory without copying it, so svg has to outlive the stream. The
    // sized loader doesn't close the stream, hence the explicit close.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, 40, 10);
    SDL_RWclose(rw);
    ASSERT_NE(raw, nullptr);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_TRUE(SamePixels(ours, converted));
    // Checked as a plain number too, with three different channels: swapped red and blue would
    // read 0xFF563412.
    EXPECT_EQ(PixelOf(ours, 0, 0), 0xFF123456u);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(raw);
}

TEST_F(ArtLibraryTest, APrefetchedPictureIsTheOneMadeWhenAskedFor)
{
    const std::string cache = Path("cache");
    ArtLibrary art;
    art.SetCacheFolder(cache);
    ASSERT_TRUE(art.LoadFile("halves", Path("halves.svg")));
    const std::pair<int, int> sizes[] = { { 60, 30 }, { 11, 10 }, { 300, 7 } };
    for (const auto& [w, h] : sizes)
        art.Prefetch("halves", w, h);
    art.Prefetch("halves", 60, 30); // already on its way
    art.Prefetch("nothing", 10, 10);
    ArtLibrary plain;
    plain.LoadFile("halves", Path("halves.svg"));
    for (const auto& [w, h] : sizes)
        EXPECT_TRUE(SamePixels(art.Picture("halves", w, h), plain.Picture("halves", w, h))) << w << "x" << h;
    // Three sizes give three, so neither the repeated prefetch nor the one for an unknown name may
    // add to the count.
    EXPECT_EQ(art.Rasterised(), 3u) << "each made once, counted when taken";
    art.Cache()->Flush();
    ArtLibrary later;
    later.SetCacheFolder(cache);
    later.LoadFile("halves", Path("halves.svg"));
    later.Prefetch("halves", 60, 30);
    EXPECT_TRUE(SamePixels(later.Picture("halves", 60, 30), plain.Picture("halves", 60, 30)));
    EXPECT_EQ(later.Rasterised(), 0u) << "a prefetch reads the picture cache too";

    // A source replaced while its picture is on its way: the new one is drawn.
    std::string green = kHalves;
    green.replace(green.find("#0000ff"), 7, "#00ff00");
    Write("green.svg", green);
    ArtLibrary replaced;
    replaced.LoadFile("halves", Path("halves.svg"));
    replaced.Prefetch("halves", 20, 20);
    replaced.LoadFile("halves", Path("green.svg"));
    // The pixel lies in the right half, the only part that differs: blue here would mean the
    // prefetch of the old source was used.
    EXPECT_EQ(PixelOf(replaced.Picture("halves", 20, 20), 19, 0), 0xFF00FF00u);
    // Let go with pictures still on their way (the sanitizer run sees what that would leak or touch).
    ArtLibrary dropped;
    dropped.SetCacheFolder(Path("dropped"));
    dropped.LoadFile("halves", Path("halves.svg"));
    for (int side = 100; side < 110; ++side)
        dropped.Prefetch("halves", side, side);
}

TEST_F(ArtLibraryTest, ArtListedInBandsHasThePixelsOfItsWholePicture)
{
    // Banded art is made in bands of rows side by side; each band must come out as those rows of the whole.
    ArtLibrary listed;
    ASSERT_GT(listed.LoadFolder(kArt), 40);
    const nlohmann::json listing = nlohmann::json::parse(std::ifstream(kArt + "/sprites.json"))["sprites"];
    // Counted so that the test can't pass without comparing anything, should no sprite be listed
    // in bands.
    int banded = 0;
    const std::pair<int, int> windows[] = { { 720, 1280 }, { 1280, 720 }, { 1080, 1920 }, { 1920, 1080 }, { 1024, 768 },
                                            { 640, 1280 }, { 405, 720 }, { 1366, 768 }, { 2048, 1536 } };
    for (const auto& [name, info] : listing.items()) {
        // Art with no band count, or with one band, is made whole anyway and has nothing to
        // compare.
        if (info.value("bands", 0) < 2)
            continue;
        ++banded;
        ArtLibrary whole; // the same file, not listed: made in one piece
        ASSERT_TRUE(whole.LoadFile(name, kArt + "/" + info.at("file").get<std::string>()));
        for (const auto& [w, h] : windows)
            EXPECT_TRUE(SamePixels(listed.Picture(name, w, h), whole.Picture(name, w, h))) << name << " at " << w << "x" << h;
    }
    EXPECT_GE(banded, 1) << "the backdrop is listed in bands";
}

TEST_F(ArtLibraryTest, PictureCacheStaysUnderItsSize)
{
    const std::string folder = Path("small");
    {
        // A 16x16 picture has 1024 bytes of pixels, so at most three fit in 4000 and twelve stores
        // must push old ones out.
        PictureCache cache(folder, 4000); // room for a few 16x16 pictures (1 KiB each)
        for (int i = 0; i < 12; ++i) {
            std::shared_ptr<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
            // The number goes into the blue channel, so each picture can be told by its colour:
            // number 11 is 0xFF00000B.
            SDL_FillRect(s.get(), nullptr, 0xFF000000u | i);
            cache.Store(std::string("p").append(std::to_string(i)), 1, s);
            // Written one at a time, so that the order on disk is the order of storing and p11 is
            // surely the newest.
            cache.Flush();
        }
    }
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        total += entry.file_size();
    EXPECT_LE(total, 4000u);
    // Opened anew on the same folder, so the picture has to come from disk and not from the first
    // cache's memory.
    PictureCache cache(folder);
    const auto newest = cache.Load("p11", 16, 16, 1);
    ASSERT_NE(newest, nullptr) << "the newest picture is kept";
    EXPECT_EQ(PixelOf(newest.get(), 3, 3), 0xFF00000Bu);
    EXPECT_EQ(cache.Load("p11", 16, 16, 2), nullptr) << "another key is another picture";
}

} // namespace
} // namespace tessivo
