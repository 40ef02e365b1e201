/*
 * Writes four-byte pixels to a PNG file as 8-bit red, green and blue through libpng. Both public
 * functions go through writeFile(), which opens the file, creates libpng's structs, leaves the
 * calls that may fail to writeRows(), then destroys the structs and closes the file whatever the
 * outcome. A libpng error puts its message in the caller's string and jumps back into writeRows(),
 * which returns false.
 */
#include "platform/sdl/PngWriter.h"

#include <SDL_endian.h>
#include <csetjmp>
#include <cstdio>
#include <png.h>
#include <zlib.h>

namespace platform {

namespace {

enum class Order { ArgbWords, RgbaBytes };

struct Failure {
    std::string* error;
};

// libpng requires that an error handler does not return, hence the jump.
[[noreturn]] void fail(png_structp png, png_const_charp message) {
    *static_cast<Failure*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Everything libpng is asked between its setjmp and a failure's longjmp: only plain values
// live here.
bool writeRows(png_structp png, png_infop info, std::FILE* out, const std::uint8_t* pixels,
               int width, int height, int pitch, Order order) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    // The alpha byte of each pixel is dropped on the way: of ARGB words, first in memory on a
    // big-endian machine, last on a little-endian one, where the colours also lie blue first.
    if (order == Order::RgbaBytes) {
        // When writing, a filler tells libpng that four-byte pixels come in and which byte of each
        // to leave out; the 0 is not written.
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
#else
        png_set_filler(png, 0, PNG_FILLER_AFTER);
        png_set_bgr(png);
#endif
    }
    for (int row = 0; row < height; ++row) {
        // Widened before multiplying: 40000 rows of 60000 bytes would overflow an int.
        png_write_row(png, pixels + static_cast<std::ptrdiff_t>(row) * pitch);
    }
    png_write_end(png, nullptr);
    return true;
}

bool writeFile(const std::string& file, const std::uint8_t* pixels, int width, int height,
               int pitch, Order order, std::string& error) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot open the file";
        return false;
    }
    Failure failure{&error};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, fail, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Without an info struct writeRows() is not called, and the message below is set instead.
    bool written = info && writeRows(png, info, out, pixels, width, height, pitch, order);
    if (!info) {
        error = "out of memory";
    }
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so a full disk may show only here. An earlier libpng
    // message is kept, as the error is replaced only when the rows were written.
    if (std::fclose(out) != 0 && written) {
        error = "cannot write the file";
        written = false;
    }
    return written;
}

} // namespace

bool writePng(const std::string& file, const std::uint8_t* pixels, int width, int height, int pitch,
              std::string& error) {
    return writeFile(file, pixels, width, height, pitch, Order::ArgbWords, error);
}

bool writePng(const std::string& file, const display::PixelBuffer& pixels, std::string& error) {
    // The rows of a PixelBuffer are taken to follow each other without gaps.
    return writeFile(file, pixels.bytes.data(), pixels.width, pixels.height, pixels.width * 4,
                     Order::RgbaBytes, error);
}

} // namespace platform
