/*
 * Draws display trees with an SDL renderer. drawTree records the tree's paint commands, compares
 * them with the last frame's and replays them over the changed parts, either on the output
 * directly or into a stage-sized picture that showFitted then scales into place. Encoded pictures
 * become textures by being decoded straight into a texture's memory where textureToWrite allows
 * it, and otherwise through pixels handed to createTexture. The textures made here are held weakly
 * in sources_, so that a renderer reset can reach them and the destructor can detach those still
 * in use once both decoders have stopped.
 */
#include "platform/sdl/SdlGpuDisplay.h"

#include "display/DisplayObject.h"
#include "platform/sdl/PngReader.h"
#include "platform/sdl/SdlTextureSource.h"

#include <SDL.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <future>
#include <vector>

namespace platform {

namespace {

// Pictures decoded ahead of need go on while the program does other work: the background of a
// first opening takes one thread for most of the start, the other pictures of that opening
// share the other three.
constexpr std::size_t AHEAD_THREADS = 4;

// An area holds its edges, an SDL rectangle its size: edges 10, 20, 110, 70 become x 10, y 20, w
// 100, h 50.
SDL_Rect sdlRectangle(const display::PixelArea& area) {
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

// Waits for `outcome`; false with `error` set when its decoding was dropped.
template <typename Outcome, typename Future>
bool await(Future& future, Outcome& outcome, std::string& error) {
    // A promise destroyed without a value makes get throw future_error; other exceptions pass
    // through to the caller. The same code serves std::future, whose value is moved out, and
    // std::shared_future, whose value is copied.
    try {
        outcome = future.get();
        return true;
    } catch (const std::future_error&) {
        error = "the decoding was stopped";
        return false;
    }
}

// The texture a written picture became, or null with `error` set.
std::shared_ptr<display::TextureSource> writtenTexture(std::shared_ptr<SdlTextureSource> source,
                                                       SdlTextureDecoder::Written written,
                                                       std::string& error) {
    // An error lets go of the texture as well: `source` was passed by value and is released on
    // return.
    if (!written.error.empty()) {
        error = std::move(written.error);
        return nullptr;
    }
    // Not written, the texture having been made again meanwhile: it stays, its pixels lost.
    source->written(std::move(written.opacity));
    return source;
}

// A picture decoded ahead into its texture's memory.
class WrittenAhead : public display::TextureDecode {
public:
    WrittenAhead(std::shared_ptr<SdlTextureSource> source,
                 std::shared_future<SdlTextureDecoder::Written> written)
        : source_(std::move(source)), written_(std::move(written)) {}
    std::shared_ptr<display::TextureSource> take(std::string& error) override {
        SdlTextureDecoder::Written written;
        if (!await(written_, written, error)) {
            return nullptr;
        }
        // The source is moved out, so a picture is taken once.
        return writtenTexture(std::move(source_), std::move(written), error);
    }

private:
    std::shared_ptr<SdlTextureSource> source_;
    std::shared_future<SdlTextureDecoder::Written> written_;
};

// A picture decoded ahead into pixels of its own, made a texture when taken.
class DecodedAhead : public display::TextureDecode {
public:
    DecodedAhead(display::GpuDisplay& gpu, std::future<SdlTextureDecoder::Decoded> decoded)
        : gpu_(gpu), decoded_(std::move(decoded)) {}
    std::shared_ptr<display::TextureSource> take(std::string& error) override {
        SdlTextureDecoder::Decoded decoded;
        if (!await(decoded_, decoded, error)) {
            return nullptr;
        }
        // Null pixels are how a failed decoding shows; its reason is in decoded.error.
        if (!decoded.pixels) {
            error = std::move(decoded.error);
            return nullptr;
        }
        return gpu_.createTexture(*decoded.pixels);
    }

private:
    // A reference, not an owner: the picture has to be taken while the display still exists, since
    // that is when its texture is made.
    display::GpuDisplay& gpu_;
    std::future<SdlTextureDecoder::Decoded> decoded_;
};

// The largest picture accepted, from the renderer's largest texture and the machine's memory. When
// the renderer cannot be asked, both texture sizes go in as zero.
PictureLimit pictureLimitOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        info.max_texture_width = info.max_texture_height = 0;
    }
    // SDL gives the memory in mebibytes as an int. The 64-bit factor keeps the product from
    // overflowing: 8192 MiB are 8589934592 bytes, more than a 32-bit int holds.
    constexpr std::int64_t MEBIBYTE = 1024 * 1024;
    return PictureLimit::of(info.max_texture_width, info.max_texture_height,
                            SDL_GetSystemRAM() * MEBIBYTE);
}

} // namespace

// The ahead decoder gets neither a post call nor the worker group, because its outcomes are
// fetched through futures rather than delivered. limit_ is declared after both decoders and so is
// initialised after them, which is why they receive it only in the body.
SdlGpuDisplay::SdlGpuDisplay(SDL_Renderer* renderer, SdlTextureDecoder::Post post,
                             display::ReportCall report, WorkerGroup* workers)
    : renderer_(renderer), report_(std::move(report)), decoder_(std::move(post), workers),
      aheadDecoder_({}, nullptr, AHEAD_THREADS), painter_(renderer),
      limit_(pictureLimitOf(renderer)) {
    decoder_.setLimit(limit_);
    aheadDecoder_.setLimit(limit_);
}

// SDL's error text is read here, so this has to be called before another SDL call can replace it.
void SdlGpuDisplay::reportFailure(const std::string& what) const {
    report_("display: " + what + ": " + SDL_GetError());
}

SdlGpuDisplay::~SdlGpuDisplay() {
    // Nothing writes into a texture any more once they go.
    decoder_.stop();
    aheadDecoder_.stop();
    if (stagePicture_) {
        SDL_DestroyTexture(stagePicture_);
    }
    // Other owners may keep textures longer than the display lives. Those still alive are detached
    // here, while the renderer they belong to still exists.
    for (const std::weak_ptr<SdlTextureSource>& held : sources_) {
        if (std::shared_ptr<SdlTextureSource> source = held.lock()) {
            source->detach();
        }
    }
}

// Entries of textures already gone are dropped whenever one is added, so the list does not grow
// with every texture ever made.
void SdlGpuDisplay::keep(const std::shared_ptr<SdlTextureSource>& source) {
    std::erase_if(sources_,
                  [](const std::weak_ptr<SdlTextureSource>& held) { return held.expired(); });
    sources_.push_back(source);
}

std::shared_ptr<display::TextureSource>
SdlGpuDisplay::createTexture(const display::PixelBuffer& pixels) {
    std::shared_ptr<SdlTextureSource> source =
        SdlTextureSource::create(renderer_, SdlTextureSource::Kind::Picture, pixels.width,
                                 pixels.height, SdlTextureSource::opacityOf(pixels));
    if (!source) {
        reportFailure("cannot make a texture of " + std::to_string(pixels.width) + " x " +
                      std::to_string(pixels.height));
        return nullptr;
    }
    source->restore(pixels);
    keep(source);
    return source;
}

// The opacity passed is empty, as a target has no decoded pixels to take it from.
std::shared_ptr<display::TextureSource> SdlGpuDisplay::createRenderTarget(int width, int height) {
    std::shared_ptr<SdlTextureSource> source =
        SdlTextureSource::create(renderer_, SdlTextureSource::Kind::Target, width, height, {});
    if (!source) {
        reportFailure("cannot make a render texture of " + std::to_string(width) + " x " +
                      std::to_string(height));
        return nullptr;
    }
    keep(source);
    // A new target texture has undefined content in SDL, so it is made transparent before anyone
    // can draw it.
    clearTarget(*source);
    return source;
}

void SdlGpuDisplay::decodePicture(std::string bytes, DecodeCall done) {
    decoder_.decode(std::move(bytes), std::move(done));
}

// Null is no failure and is not reported: both callers then decode into separate pixels instead.
// The size comes from the PNG header alone, before any pixel is decoded, because the texture must
// exist first.
std::shared_ptr<SdlTextureSource> SdlGpuDisplay::textureToWrite(const std::string& bytes) {
    int width = 0;
    int height = 0;
    // Too large: the decoding refuses it as its own, in its turn.
    if (!SdlTextureDecoder::pngSize(bytes, width, height) ||
        !limit_.refusal(width, height).empty()) {
        return nullptr;
    }
    std::shared_ptr<SdlTextureSource> source =
        SdlTextureSource::createToWrite(renderer_, width, height, &SdlTextureDecoder::canWrite);
    if (source) {
        keep(source);
    }
    return source;
}

void SdlGpuDisplay::decodeTexture(std::string bytes, TextureCall done) {
    std::shared_ptr<SdlTextureSource> source = textureToWrite(bytes);
    if (!source) {
        // The base class's way, for pictures that cannot be written in place.
        GpuDisplay::decodeTexture(std::move(bytes), std::move(done));
        return;
    }
    const SdlTextureSource::Memory memory = source->memory();
    decoder_.decodeInto(
        std::move(bytes), memory,
        [source, done = std::move(done)](SdlTextureDecoder::Written written) mutable {
            std::string error;
            std::shared_ptr<display::TextureSource> texture =
                writtenTexture(std::move(source), std::move(written), error);
            done(std::move(texture), std::move(error));
        });
}

std::optional<display::PictureSize> SdlGpuDisplay::pictureSize(std::string_view bytes) const {
    // Only the header is read, so a size is no promise that the rest of the picture decodes.
    PngReader reader({bytes}, PngReader::Checksums::Skipped);
    if (!reader.readHeader()) {
        return std::nullopt;
    }
    return display::PictureSize{reader.width(), reader.height()};
}

std::shared_ptr<display::TextureDecode> SdlGpuDisplay::decodeTextureAhead(std::string bytes) {
    std::shared_ptr<SdlTextureSource> source = textureToWrite(bytes);
    if (!source) {
        return std::make_shared<DecodedAhead>(*this, aheadDecoder_.decodeAhead(std::move(bytes)));
    }
    // The memory is asked for in a statement of its own, before `source` is moved into the result.
    std::shared_future<SdlTextureDecoder::Written> writing =
        aheadDecoder_.decodeIntoAhead(std::move(bytes), source->memory());
    return std::make_shared<WrittenAhead>(std::move(source), std::move(writing));
}

// Records the tree, works out which parts of the screen differ from the last frame, and redraws
// those alone. The fields describing the last frame are replaced only after partsToDraw has
// compared against them.
void SdlGpuDisplay::drawTree(const display::DisplayObject& top) {
    // Null stands for the renderer's own output, and is also what comes back when the stage's
    // picture cannot be made; the screen area is then the output's size instead of the stage's.
    SDL_Texture* picture = fit_.isIdentity() ? nullptr : stagePicture();
    SDL_SetRenderTarget(renderer_, picture);
    display::PixelArea screen{0, 0, fit_.stageWidth, fit_.stageHeight};
    if (!picture) {
        SDL_GetRendererOutputSize(renderer_, &screen.right, &screen.bottom);
    }
    // The last frame's recording becomes drawn_ for the comparison, and the older one is emptied
    // and filled anew.
    std::swap(drawn_, recording_);
    recording_.clear();
    top.paint(recording_, display::Matrix(), 1);

    lastParts_ = partsToDraw(picture, screen);
    // What an opaque quad will replace is neither cleared first nor drawn below it.
    const display::Occlusion occlusion =
        coveredPixelsSkipped_ ? display::Occlusion(recording_.commands(),
                                                   [this](const display::PaintCommand& command) {
                                                       return painter_.replacedPixels(command);
                                                   })
                              : display::Occlusion();
    for (const display::PixelArea& part : lastParts_) {
        // A clip rectangle left by earlier drawing would cut off the fill. Without blending, the
        // black replaces what was there, so translucent quads do not pile up on their own last
        // frame.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        for (const display::PixelArea& bare : occlusion.uncovered(part)) {
            const SDL_Rect pixels = sdlRectangle(bare);
            SDL_RenderFillRect(renderer_, &pixels);
        }
        painter_.replay(recording_.commands(), sdlRectangle(part), occlusion);
    }
    // After presenting, SDL promises nothing about the output's old content, so partial drawing is
    // possible next time only over a texture of our own or a software surface.
    screenKept_ = picture || painter_.isSoftware();
    drawnPicture_ = picture;
    drawnScreen_ = screen;
    drawnContent_ = display::TextureSource::contentChanges();
    if (picture) {
        showFitted();
    }
}

std::vector<display::PixelArea> SdlGpuDisplay::partsToDraw(SDL_Texture* picture,
                                                           const display::PixelArea& screen) const {
    // Past this share of the screen, one whole drawing costs less than the parts.
    constexpr double MOST_OF_THE_SCREEN = 0.6;
    // Equal commands do not prove an equal picture: a texture may have new content under the same
    // quad. The change count covers that, at the price of a whole drawing for a change in any
    // texture.
    if (!screenKept_ || picture != drawnPicture_ || screen != drawnScreen_ ||
        display::TextureSource::contentChanges() != drawnContent_) {
        return {screen};
    }
    // No parts come back when nothing changed; the sum is then 0 and the empty list is returned,
    // so nothing is drawn.
    std::vector<display::PixelArea> parts =
        display::redrawDamage(drawn_.commands(), recording_.commands(), screen);
    long area = 0;
    for (const display::PixelArea& part : parts) {
        area += part.area();
    }
    // On a screen of 800 x 480, 384000 pixels, the bound is 230400: parts adding up to 240000 give
    // one whole drawing, parts adding up to 200000 stay separate.
    if (static_cast<double>(area) > MOST_OF_THE_SCREEN * static_cast<double>(screen.area())) {
        return {screen};
    }
    return parts;
}

// The picture is kept from frame to frame, which is what lets drawTree redraw only parts of it. It
// is made again when the stage's size changed or the texture can no longer be queried.
SDL_Texture* SdlGpuDisplay::stagePicture() {
    int width = 0;
    int height = 0;
    if (stagePicture_ && (SDL_QueryTexture(stagePicture_, nullptr, nullptr, &width, &height) != 0 ||
                          width != fit_.stageWidth || height != fit_.stageHeight)) {
        SDL_DestroyTexture(stagePicture_);
        stagePicture_ = nullptr;
    }
    if (!stagePicture_) {
        forgetScreen(); // a new picture holds nothing drawn yet
        stagePicture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              fit_.stageWidth, fit_.stageHeight);
        if (!stagePicture_) {
            reportFailure("cannot make the stage's picture of " + std::to_string(fit_.stageWidth) +
                          " x " + std::to_string(fit_.stageHeight));
            return nullptr;
        }
        // Without blending the copy to the screen replaces what is there; linear scaling smooths a
        // stage shown at another size.
        SDL_SetTextureBlendMode(stagePicture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(stagePicture_, SDL_ScaleModeLinear);
    }
    return stagePicture_;
}

// `pixels` must cover at least one pixel, as the middle element is dereferenced. Opaque black
// stands in when the target cannot be read.
SDL_Color SdlGpuDisplay::middleColour(const SDL_Rect& pixels) {
    std::vector<Uint32> line(static_cast<std::size_t>(pixels.w) * pixels.h);
    if (SDL_RenderReadPixels(renderer_, &pixels, SDL_PIXELFORMAT_ARGB8888, line.data(),
                             pixels.w * 4) != 0) {
        return {0, 0, 0, SDL_ALPHA_OPAQUE};
    }
    // Each channel's middle value: what covers most of the line, the background, whatever a
    // few pixels of other elements at the edge are.
    std::vector<Uint8> channel(line.size());
    // The shift picks one channel of an ARGB pixel: 0xFF204060 gives 0x20 at 16, 0x40 at 8 and
    // 0x60 at 0. nth_element puts in place only the value at half the count, without a full sort:
    // 10, 200, 10 give 10, and of an even count the upper middle is taken, 30 for 10, 20, 30, 40.
    const auto middle = [&](int shift) {
        std::transform(line.begin(), line.end(), channel.begin(),
                       [shift](Uint32 pixel) { return static_cast<Uint8>(pixel >> shift); });
        const auto at = channel.begin() + static_cast<std::ptrdiff_t>(channel.size() / 2);
        std::nth_element(channel.begin(), at, channel.end());
        return *at;
    };
    // The calls share the `channel` buffer, each filling it again before use.
    return {middle(16), middle(8), middle(0), SDL_ALPHA_OPAQUE};
}

// Relies on the stage's picture still being the render target on entry, and leaves the output as
// the target.
void SdlGpuDisplay::showFitted() {
    const int w = fit_.stageWidth;
    const int h = fit_.stageHeight;
    // The margins lie on one axis, if any; each takes the middle colour of the picture's row or
    // column beside it, read while the picture is still the target.
    const bool sideBySide = fit_.x > 0;
    const bool margins = sideBySide || fit_.y > 0;
    const SDL_Color before =
        margins ? middleColour(sideBySide ? SDL_Rect{0, 0, 1, h} : SDL_Rect{0, 0, w, 1})
                : SDL_Color{};
    const SDL_Color after =
        margins ? middleColour(sideBySide ? SDL_Rect{w - 1, 0, 1, h} : SDL_Rect{0, h - 1, w, 1})
                : SDL_Color{};

    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (margins) {
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
        const int right = fit_.x + fit_.width;
        const int bottom = fit_.y + fit_.height;
        // An 800 x 600 picture placed at x 100 on a 1000 x 600 output has `right` at 900, giving a
        // left margin from 0 to 100 and a right one from 900 to 1000, both of full height.
        const std::pair<SDL_Color, SDL_Rect> areas[] = {
            {before, sideBySide ? SDL_Rect{0, 0, fit_.x, outputHeight}
                                : SDL_Rect{0, 0, outputWidth, fit_.y}},
            {after, sideBySide ? SDL_Rect{right, 0, outputWidth - right, outputHeight}
                               : SDL_Rect{0, bottom, outputWidth, outputHeight - bottom}},
        };
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        for (const auto& [colour, area] : areas) {
            SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, SDL_ALPHA_OPAQUE);
            SDL_RenderFillRect(renderer_, &area);
        }
    }
    const SDL_Rect place{fit_.x, fit_.y, fit_.width, fit_.height};
    SDL_RenderCopy(renderer_, stagePicture_, nullptr, &place);
}

// Does nothing, without a report, for a texture of another backend, one that has lost its SDL
// texture, or a picture that is no render target. `draw` then never runs, so callers must not
// count on its effects.
void SdlGpuDisplay::withTarget(display::TextureSource& target, const std::function<void()>& draw) {
    auto* source = dynamic_cast<SdlTextureSource*>(&target);
    if (!source || !source->texture() || source->kind() != SdlTextureSource::Kind::Target) {
        return;
    }
    // The target before need not be the screen, so it is remembered rather than assumed.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, source->texture());
    SDL_RenderSetClipRect(renderer_, nullptr);
    draw();
    SDL_SetRenderTarget(renderer_, previous);
}

// Nothing is cleared first: the object is drawn over what the target already holds.
void SdlGpuDisplay::drawInto(display::TextureSource& target, const display::DisplayObject& object,
                             const display::Matrix& matrix, double alpha) {
    withTarget(target, [&] { painter_.paintPlaced(object, matrix, alpha); });
}

void SdlGpuDisplay::clearTarget(display::TextureSource& target) {
    withTarget(target, [this] {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_TRANSPARENT);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer_);
    });
}

// Stays empty both when withTarget refuses the target and when reading fails; only the failed read
// is reported.
std::optional<display::PixelBuffer> SdlGpuDisplay::readPixels(display::TextureSource& target) {
    std::optional<display::PixelBuffer> pixels;
    withTarget(target, [&] {
        display::PixelBuffer read(target.width(), target.height());
        // RGBA32 names the order of the bytes in memory, the same on either endianness. A row is
        // width times 4 bytes, with no padding.
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, read.bytes.data(),
                                 read.width * 4) == 0) {
            pixels = std::move(read);
        } else {
            reportFailure("cannot read the pixels of a render texture");
        }
    });
    return pixels;
}

// The last frame is forgotten in either case, because the stage's picture is a render target too
// and loses its content even when the texture itself survives.
void SdlGpuDisplay::handleRenderReset(bool deviceLost) {
    forgetScreen();
    if (deviceLost && stagePicture_) {
        SDL_DestroyTexture(stagePicture_);
        stagePicture_ = nullptr;
    }
    for (const std::weak_ptr<SdlTextureSource>& held : sources_) {
        std::shared_ptr<SdlTextureSource> source = held.lock();
        if (!source) {
            continue;
        }
        if (deviceLost) {
            source->recreate();
        } else if (source->kind() == SdlTextureSource::Kind::Target) {
            // Without a lost device, ordinary pictures keep their pixels, so only render targets
            // are marked.
            source->markPixelsLost();
        }
    }
    // Told last, so that whoever listens finds the textures already made again or marked.
    notifyContextLost();
}

} // namespace platform
