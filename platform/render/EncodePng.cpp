/*
 * Encodes an SDL surface as PNG bytes in a string through libpng. EncodePng converts the pixels,
 * builds the row pointers and owns the libpng structs, while WriteRows makes the writing calls and
 * Append collects their output.
 */
#include "platform/render/EncodePng.h"

#include <SDL.h>
#include <csetjmp>
#include <png.h>
#include <vector>

namespace tessivo {

namespace {
void Append(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void Flush(png_structp) {}
[[noreturn]] void Fail(png_structp png, png_const_charp message)
{
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    // libpng requires that an error handler does not return; this lands at the setjmp in
    // WriteRows, which then returns false.
    png_longjmp(png, 1);
}
void Warn(png_structp, png_const_charp) {}

// The part libpng's errors jump out of: it holds nothing that needs destroying.
[[gnu::noinline]] bool WriteRows(png_structp png, png_infop info, std::string* out, png_uint_32 width, png_uint_32 height, png_bytepp rows)
{
    // Has to precede the libpng calls below, since Fail jumps to the buffer filled here.
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_write_fn(png, out, Append, Flush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}
} // namespace

bool EncodePng(const SDL_Surface* frame, std::string& out, std::string& error)
{
    if (!frame || frame->w <= 0 || frame->h <= 0) {
        error = "no picture";
        return false;
    }
    // RGBA32 means bytes in the order R, G, B, A on either byte order, as PNG stores them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(frame), SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    // Held here and not in WriteRows, so that a jump does not skip the vector's destructor.
    std::vector<png_bytep> rows(static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        rows[y] = static_cast<png_bytep>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, Fail, Warn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool made = png && info
        && WriteRows(png, info, &out, static_cast<png_uint_32>(rgba->w), static_cast<png_uint_32>(rgba->h), rows.data());
    if (!png || !info)
        error = "out of memory";
    // Copes with a null png or info, so one call serves every outcome above.
    png_destroy_write_struct(&png, &info);
    SDL_FreeSurface(rgba);
    return made && !out.empty();
}

} // namespace tessivo
