/*
 * Turns the bytes of a PNG or JPEG into an RGBA surface, refusing doubtful input as early as it
 * can. The byte count is checked first, then a small parser for each format reads the size from
 * the header, and only a size within the limits reaches SDL_image. The header also picks the
 * decoder, so the bytes are not probed for other formats.
 */
#include "platform/pictures/DecodePicture.h"

#include "core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessivo {

namespace {

enum class Format { Png, Jpeg };

struct Header {
    Format format;
    std::uint32_t width = 0, height = 0;
};

// Callers check that at + count lies within bytes, as indexing does not. Count is at most 4, to
// fit the result: the bytes 01 2C give 1 * 256 + 44 = 300.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The signature, then the first chunk, which must be the 13-byte header.
std::optional<Header> PngHeader(std::string_view bytes)
{
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    // The size test comes first because the reads after it reach byte 23: 8 of signature, 4 of
    // length, 4 of type, 4 each of width and height.
    if (bytes.size() < 24 || bytes.substr(0, 8) != signature || BigEndian(bytes, 8, 4) != 13 || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    return Header { Format::Png, BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4) };
}

// Walks the markers to the first frame header, whose size is the picture's;
// a scan before any frame header, or a frame that leaves its height for later, is refused.
std::optional<Header> JpegHeader(std::string_view bytes)
{
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF)
            return std::nullopt;
        while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF)
            ++at; // fill bytes
        if (at >= bytes.size())
            return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(bytes[at++]);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || at + 2 > bytes.size())
            return std::nullopt;
        const std::size_t length = BigEndian(bytes, at, 2);
        // The length counts its own two bytes, so less than 2 is malformed.
        if (length < 2 || at + length > bytes.size())
            return std::nullopt;
        // C4, C8 and CC lie in the frame range but are not frame headers.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Length 2, precision 1, height 2, width 2 and component count 1 make 8 bytes; height
            // comes before width.
            if (length < 8)
                return std::nullopt;
            return Header { Format::Jpeg, BigEndian(bytes, at + 5, 2), BigEndian(bytes, at + 3, 2) };
        }
        // From the length field to the next marker: a length of 16 at offset 4 leads to 20.
        at += length;
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<SDL_Surface> DecodePicture(const std::string& bytes)
{
    if (bytes.size() > kMaxPictureBytes) {
        Log::Warning("picture of ", bytes.size(), " bytes not decoded: more than ", kMaxPictureBytes);
        return nullptr;
    }
    std::optional<Header> header = PngHeader(bytes);
    if (!header)
        header = JpegHeader(bytes);
    if (!header) {
        Log::Warning("picture not decoded: neither a PNG nor a JPEG (", bytes.size(), " bytes)");
        return nullptr;
    }
    constexpr std::uint32_t side = kMaxPictureSide;
    if (header->width == 0 || header->height == 0 || header->width > side || header->height > side) {
        Log::Warning("picture of ", header->width, " by ", header->height, " not decoded: outside 1 to ", side, " a side");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = !rw ? nullptr : header->format == Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    if (rw)
        SDL_RWclose(rw);
    if (!decoded) {
        Log::Warning("picture not decoded: ", IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    // The converted surface is a separate copy, so the decoded one is freed whether or not
    // conversion worked.
    SDL_FreeSurface(decoded);
    return rgba ? std::shared_ptr<SDL_Surface>(rgba, SDL_FreeSurface) : nullptr;
}

} // namespace tessivo
