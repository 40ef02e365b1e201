/*
 * Decodes a PNG held in memory, whole or in pieces, into rows of four bytes a pixel. libpng pulls
 * the bytes through a callback that walks the pieces in order. The read position, libpng's two
 * structs and the last error text share one State, which the callbacks get back as a pointer. A
 * libpng error stores its message there and jumps back into the method that was running, which
 * returns false. readHeader() has to succeed before the size is asked for or readPixels() is
 * called, since libpng carries on from where the header ended.
 */
#include "platform/sdl/PngReader.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <png.h>

namespace platform {

struct PngReader::State {
    explicit State(std::vector<std::string_view> file) : pieces(std::move(file)) {}

    // Views only: the bytes they point at must stay alive and unchanged until the reading is done.
    std::vector<std::string_view> pieces;
    std::size_t piece = 0;
    std::size_t offset = 0; // in the piece
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
};

namespace {

PngReader::State& stateOf(png_structp png) {
    return *static_cast<PngReader::State*>(png_get_error_ptr(png));
}

// libpng's errors end the call being made, back where it was made.
[[noreturn]] void fail(png_structp png, png_const_charp message) {
    stateOf(png).error = message;
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep into, std::size_t size) {
    PngReader::State& state = *static_cast<PngReader::State*>(png_get_io_ptr(png));
    while (size > 0) {
        // With pieces of 10 and 5 bytes, a request for 12 copies 10, steps to the second piece,
        // copies 2 and leaves offset at 2 for the next request.
        if (state.piece == state.pieces.size()) {
            png_error(png, "the file is cut short");
        }
        const std::string_view piece = state.pieces[state.piece];
        const std::size_t count = std::min(size, piece.size() - state.offset);
        std::memcpy(into, piece.data() + state.offset, count);
        into += count;
        size -= count;
        state.offset += count;
        if (state.offset == piece.size()) {
            ++state.piece;
            state.offset = 0;
        }
    }
}

} // namespace

PngReader::PngReader(const std::string& bytes, Checksums checksums)
    : PngReader(std::vector<std::string_view>{bytes}, checksums) {}

PngReader::PngReader(std::vector<std::string_view> pieces, Checksums checksums)
    : state_(std::make_unique<State>(std::move(pieces))) {
    State& state = *state_;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, fail, ignoreWarning);
    state.info = state.png ? png_create_info_struct(state.png) : nullptr;
    // A failed creation is not reported here: readHeader() finds the missing info struct and sets
    // the error.
    if (!state.info) {
        return;
    }
    png_set_read_fn(state.png, &state, readFromMemory);
    if (checksums == Checksums::Skipped) {
        png_set_crc_action(state.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        // The CRC action covers only the chunks, so the Adler-32 inside the compressed data needs
        // this option of its own.
        png_set_option(state.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    }
}

PngReader::~PngReader() {
    png_destroy_read_struct(&state_->png, &state_->info, nullptr);
}

bool PngReader::readHeader() {
    State& state = *state_;
    if (!state.info) {
        state.error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(state.png))) {
        return false;
    }
    png_read_info(state.png, state.info);
    return true;
}

int PngReader::width() const {
    return static_cast<int>(png_get_image_width(state_->png, state_->info));
}

int PngReader::height() const {
    return static_cast<int>(png_get_image_height(state_->png, state_->info));
}

bool PngReader::readPixels(std::uint8_t* pixels, int pitch, Order order) {
    State& state = *state_;
    // Set anew, because the jump point that readHeader() left belongs to a call that has returned.
    if (setjmp(png_jmpbuf(state.png))) {
        return false;
    }
    png_structp png = state.png;
    png_set_expand(png); // a palette, grey under 8 bits and a transparency chunk
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER); // where the file has none
    if (order == Order::Bgra) {
        png_set_bgr(png);
    }
    // One pass for a plain file, seven for an interlaced one. Each pass goes over the same rows
    // and adds its pixels to those already there, so the buffer must not be cleared in between.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, state.info);
    const png_uint_32 height = png_get_image_height(png, state.info);
    // Guards the caller's buffer before a row is written: a picture 100 pixels wide must give rows
    // of exactly 400 bytes.
    if (png_get_rowbytes(png, state.info) != png_get_image_width(png, state.info) * 4) {
        png_error(png, "the rows are not of four bytes a pixel");
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 row = 0; row < height; ++row) {
            png_read_row(png, pixels + static_cast<std::size_t>(row) * pitch, nullptr);
        }
    }
    // Reads on to the end chunk, so a file cut short after its last row still fails.
    png_read_end(png, nullptr);
    return true;
}

const std::string& PngReader::error() const {
    return state_->error;
}

} // namespace platform
