/*
 * Stands in for a graphics backend without rasterising: textures are pixel buffers, and pictures
 * are parsed from the text that pictureBytes writes. Both decoding paths parse at the call itself;
 * decodePicture then posts the outcome to the runtime's main thread, while decodeTextureAhead
 * holds the pixels until take makes a texture of them. Drawing is recorded by one painter for the
 * screen and one for each target, found by the target's address.
 */
#include "support/TestGpuDisplay.h"

#include "display/DisplayObject.h"
#include "platform/Runtime.h"
#include "support/PixelTextureSource.h"

#include <cstdio>
#include <sstream>
#include <utility>

namespace {

constexpr std::string_view PICTURE_TAG = "test-picture";

// A picture decoded when it was asked for, made a texture when taken.
class DecodedPicture : public display::TextureDecode {
public:
    DecodedPicture(display::GpuDisplay& gpu, std::shared_ptr<display::PixelBuffer> pixels)
        : gpu_(gpu), pixels_(std::move(pixels)) {}
    std::shared_ptr<display::TextureSource> take(std::string& error) override {
        if (!pixels_) {
            error = "not a picture";
            return nullptr;
        }
        // The exchange leaves pixels_ null while the temporary keeps the buffer alive through
        // createTexture, so a second take reports the error above.
        return gpu_.createTexture(*std::exchange(pixels_, nullptr));
    }

private:
    display::GpuDisplay& gpu_;
    std::shared_ptr<display::PixelBuffer> pixels_;
};

} // namespace

std::string TestGpuDisplay::pictureBytes(int width, int height, std::uint32_t rgba) {
    // Eight hex digits and the terminating zero: pictureBytes(2, 3, 0xff0000ff) gives
    // "test-picture 2 3 ff0000ff".
    char colour[9];
    std::snprintf(colour, sizeof colour, "%08x", rgba);
    return std::string(PICTURE_TAG) + " " + std::to_string(width) + " " + std::to_string(height) +
           " " + colour;
}

std::shared_ptr<display::TextureSource>
TestGpuDisplay::createTexture(const display::PixelBuffer& pixels) {
    ++texturesCreated_;
    auto source = std::make_shared<PixelTextureSource>(pixels);
    // Held weakly, so this list doesn't prolong a texture's life; loseContext skips those already
    // gone.
    sources_.push_back(source);
    return source;
}

void TestGpuDisplay::loseContext() {
    for (const std::weak_ptr<display::TextureSource>& held : sources_) {
        if (std::shared_ptr<display::TextureSource> source = held.lock()) {
            source->markPixelsLost();
        }
    }
    // Told last, so whoever reacts finds the live textures already marked as lost.
    notifyContextLost();
}

std::shared_ptr<display::TextureSource> TestGpuDisplay::createRenderTarget(int width, int height) {
    // Goes through createTexture, so a render target counts in texturesCreated_ and loses its
    // pixels with the context too.
    return createTexture(display::PixelBuffer(width, height));
}

std::shared_ptr<display::PixelBuffer> TestGpuDisplay::decode(const std::string& bytes) {
    // Counts failed attempts and both decoding paths; pictureSize parses for itself and isn't
    // counted.
    ++decodesAsked_;
    std::istringstream in(bytes);
    std::string tag;
    int width = 0;
    int height = 0;
    std::string colour;
    if (in >> tag >> width >> height >> colour && tag == PICTURE_TAG && width > 0 && height > 0) {
        return std::make_shared<display::PixelBuffer>(
            width, height, static_cast<std::uint32_t>(std::stoul(colour, nullptr, 16)));
    }
    return nullptr;
}

void TestGpuDisplay::decodePicture(std::string bytes, DecodeCall done) {
    std::shared_ptr<display::PixelBuffer> pixels = decode(bytes);
    platform::runtime().mainThread().post(
        [pixels, done = std::move(done)] { done(pixels, pixels ? "" : "not a picture"); });
}

std::shared_ptr<display::TextureDecode> TestGpuDisplay::decodeTextureAhead(std::string bytes) {
    return std::make_shared<DecodedPicture>(*this, decode(bytes));
}

std::optional<display::PictureSize> TestGpuDisplay::pictureSize(std::string_view bytes) const {
    std::istringstream in{std::string(bytes)};
    std::string tag;
    display::PictureSize size;
    // Stops before the colour, so "test-picture 4 5" has a size here although decode gives null
    // for it.
    if (in >> tag >> size.width >> size.height && tag == PICTURE_TAG && size.width > 0 &&
        size.height > 0) {
        return size;
    }
    return std::nullopt;
}

void TestGpuDisplay::drawTree(const display::DisplayObject& top) {
    ++treesDrawn_;
    screen_.clear();
    top.paint(screen_, display::Matrix(), 1);
}

void TestGpuDisplay::drawInto(display::TextureSource& target, const display::DisplayObject& object,
                              const display::Matrix& matrix, double alpha) {
    // The first drawing into a target creates its painter; later ones add to it until clearTarget.
    object.paintPlaced(targets_[&target], matrix, alpha);
}

void TestGpuDisplay::clearTarget(display::TextureSource& target) {
    targets_[&target].clear();
}
