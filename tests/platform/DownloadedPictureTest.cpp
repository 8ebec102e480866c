/*
 * Feeds the picture decoder valid, damaged, oversized and unwanted inputs and checks both its
 * answers and what they cost in memory. Small helpers encode real pictures and patch false sizes
 * into their headers. The decoding runs in a child process, which builds its inputs first, then
 * caps its address space and hooks SDL's allocator, so that the measurements cover the decoding
 * alone. The child's exit code carries the result back to the test.
 */
#include "platform/pictures/DecodePicture.h"

#include "core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace tessivo {
namespace {

using Saver = std::function<int(SDL_Surface*, SDL_RWops*)>;

// Draws a one-colour picture and returns what the saver wrote, or an empty string if saving
// failed. The sink is a fixed 1 MiB buffer, so a picture that encodes to more than that cannot be
// made here.
std::string Encoded(int w, int h, const Saver& save)
{
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 200, 40, 90, 255));
    std::string bytes(1 << 20, '\0');
    SDL_RWops* sink = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool saved = save(picture, sink) == 0;
    // The write position is the encoded length; it has to be read before the sink is closed.
    bytes.resize(saved ? static_cast<std::size_t>(SDL_RWtell(sink)) : 0);
    SDL_RWclose(sink);
    SDL_FreeSurface(picture);
    return bytes;
}

std::string Png(int w, int h) { return Encoded(w, h, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); }); }
std::string Jpeg(int w, int h) { return Encoded(w, h, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, 80); }); }
std::string Bmp(int w, int h) { return Encoded(w, h, [](SDL_Surface* s, SDL_RWops* rw) { return SDL_SaveBMP_RW(s, rw, 0); }); }

// Overwrites count bytes in place, lowest byte last: 300 in two bytes becomes 01 2C. The string
// must already reach at + count.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i, value >>= 8)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xFF);
}

// The CRC-32 that PNG chunks carry, worked out bit by bit, lowest bit first. The subtraction
// yields all ones when the low bit is set and zero otherwise, so the polynomial is applied without
// a branch.
std::uint32_t Crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A real PNG whose header claims another size, its checksum mended so the decoder believes it.
std::string PngClaiming(std::uint32_t w, std::uint32_t h)
{
    std::string png = Png(4, 4);
    // After the 8-byte signature and the 4-byte chunk length, the type sits at 12, the width at 16
    // and the height at 20. The checksum at 29 covers the 17 bytes of type and data from 12, so it
    // must be computed after both sizes are written.
    PutBigEndian(png, 16, w, 4);
    PutBigEndian(png, 20, h, 4);
    PutBigEndian(png, 29, Crc32(std::string_view(png).substr(12, 17)), 4);
    return png;
}

// A real JPEG whose frame header claims another size.
std::string JpegClaiming(std::uint16_t w, std::uint16_t h)
{
    std::string jpeg = Jpeg(8, 8);
    // In the baseline frame header, two marker bytes, two of length and one of precision come
    // before the height, which precedes the width.
    const std::size_t frame = jpeg.find("\xFF\xC0");
    PutBigEndian(jpeg, frame + 5, h, 2);
    PutBigEndian(jpeg, frame + 7, w, 2);
    return jpeg;
}

// Reads one figure in KiB from the process's status; field includes the colon, so that the number
// follows it directly. Returns -1 if no line starts with it.
long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::string_view(field).size());
    return -1;
}

// SDL's allocations (the pixel buffers among them) counted, and any single one
// over a bound refused, so that a decoder that believes a header never gets to fill the machine.
struct SdlAllocations {
    static inline SDL_malloc_func realMalloc;
    static inline SDL_calloc_func realCalloc;
    static inline SDL_realloc_func realRealloc;
    static inline std::size_t largest = 0;
    static constexpr std::size_t kRefused = 256u << 20;

    static bool Allowed(std::size_t bytes)
    {
        // Noted before the verdict, so a refused request still shows up in the final check.
        largest = std::max(largest, bytes);
        return bytes <= kRefused;
    }
    static void* Malloc(std::size_t n) { return Allowed(n) ? realMalloc(n) : nullptr; }
    static void* Calloc(std::size_t n, std::size_t size)
    {
        std::size_t total = 0;
        // A product that overflows would wrap to a small number and pass the bound; as SIZE_MAX it
        // is refused.
        if (__builtin_mul_overflow(n, size, &total))
            total = SIZE_MAX;
        return Allowed(total) ? realCalloc(n, size) : nullptr;
    }
    static void* Realloc(void* p, std::size_t n) { return Allowed(n) ? realRealloc(p, n) : nullptr; }
    // Call once only: a second call would fetch the wrappers as the real functions, and they would
    // then call themselves without end. SDL's own free stays in place, since the memory still
    // comes from its own allocator.
    static void Install()
    {
        SDL_free_func realFree = nullptr;
        SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, realFree);
    }
};

// Runs in a child process of its own (under a cap on its address space, so a
// decoder that falls for a header fails there rather than on the machine) and
// exits with the number of faults found, each named on stderr.
int DecodeHostileHeaders()
{
    Log::SetSink([](LogLevel, std::string_view) {});
    const std::string png = Png(3, 2);
    std::string oversized = png;
    // A valid PNG padded to one byte over the limit, so its length is the only thing wrong with
    // it.
    oversized.resize(kMaxPictureBytes + 1, '\0');
    std::string xpm = "/* XPM */\nstatic char *x[] = {\n\"16000 16000 2 1\",\n\"a c #ff0000\",\n\"b c #0000ff\",\n";
    // A width of 0 means the input must be refused. The cut at 33 bytes keeps just the signature
    // (8) and the whole header chunk (25). The XCF bytes contain zeros, so their length is given
    // explicitly.
    const struct {
        const char* name;
        std::string bytes;
        int width = 0; // 0: refused
    } cases[] = {
        { "a small PNG", png, 3 },
        { "a small JPEG", Jpeg(5, 4), 5 },
        { "a PNG as wide as allowed", Png(kMaxPictureSide, 1), kMaxPictureSide },
        { "an XCF header", std::string("gimp xcf file\0\x7f\xff\0\0\x7f\xff\0\0\0\0", 24) },
        { "an XPM", xpm },
        { "an SVG", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"><rect width="100000" height="100000"/></svg>)" },
        { "a small BMP", Bmp(3, 2) },
        { "a PNG cut after its header", png.substr(0, 33) },
        { "a PNG cut in its pixels", png.substr(0, png.size() - 20) },
        { "a PNG of 16000 by 16000", PngClaiming(16000, 16000) },
        { "a PNG one pixel too wide", PngClaiming(kMaxPictureSide + 1, 1) },
        { "a PNG of no pixels", PngClaiming(0, 0) },
        { "a JPEG whose frame says 60000 by 60000", JpegClaiming(60000, 60000) },
        { "a JPEG whose frame leaves its height for later", JpegClaiming(64, 0) },
        { "a PNG over the byte limit", oversized },
        { "nothing", "" },
    };

    // The current size plus 512 MiB, summed in KiB and shifted to bytes. Lowering the hard limit
    // too keeps the cap from being raised again.
    rlimit cap { static_cast<rlim_t>(StatusKb("VmSize:") + (512 << 10)) << 10, RLIM_INFINITY };
    cap.rlim_max = cap.rlim_cur;
    setrlimit(RLIMIT_AS, &cap);
    SdlAllocations::Install();
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts from here
    const long before = StatusKb("VmRSS:");

    int faults = 0;
    for (const auto& c : cases) {
        const auto picture = DecodePicture(c.bytes);
        const int width = picture ? picture->w : 0;
        if (width != c.width || (picture && picture->format->format != SDL_PIXELFORMAT_RGBA32)) {
            std::fprintf(stderr, "%s: decoded %d wide, expected %d\n", c.name, width, c.width);
            ++faults;
        }
    }
    // A missing status field makes this negative, which counts as a fault instead of passing
    // unnoticed. The allowance is 64 MiB.
    const long grown = StatusKb("VmHWM:") - before;
    if (grown < 0 || grown > (64 << 10)) {
        std::fprintf(stderr, "the process grew by %ld KiB\n", grown);
        ++faults;
    }
    // Stricter than the 256 MiB at which requests are refused. A 16000 by 16000 RGBA buffer would
    // take 1,024,000,000 bytes, so asking for one is a fault even though it was never granted.
    if (SdlAllocations::largest > (64u << 20)) {
        std::fprintf(stderr, "a decoder asked for %zu bytes at once\n", SdlAllocations::largest);
        ++faults;
    }
    return faults;
}

TEST(DownloadedPicture, OnlyPngAndJpegWithinTheirLimitsAreDecodedAndHostileHeadersCostLittle)
{
    // The threadsafe style starts the test program afresh for the child, so the cap and the
    // allocator hooks never touch the other tests. Sixteen cases and two memory checks give at
    // most 18 faults, which fits an exit code.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(DecodeHostileHeaders()), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace tessivo
