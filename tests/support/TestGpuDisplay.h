#pragma once

#include "display/GpuDisplay.h"
#include "support/RecordingPainter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The drawing backend of the test runtime: textures are CPU pixel buffers, pictures are
// decoded from a small text form (see pictureBytes) and delivered as posted tasks, and drawn
// trees are recorded rather than rasterised.
class TestGpuDisplay : public display::GpuDisplay {
public:
    // The bytes of a picture file this backend decodes: `width` x `height` of one colour.
    static std::string pictureBytes(int width, int height, std::uint32_t rgba);

    std::shared_ptr<display::TextureSource>
    createTexture(const display::PixelBuffer& pixels) override;
    std::shared_ptr<display::TextureSource> createRenderTarget(int width, int height) override;
    void decodePicture(std::string bytes, DecodeCall done) override;
    // Decoded at once, made a texture when taken.
    std::shared_ptr<display::TextureDecode> decodeTextureAhead(std::string bytes) override;
    // The size of a picture of this backend, its colour unread.
    std::optional<display::PictureSize> pictureSize(std::string_view bytes) const override;
    void drawTree(const display::DisplayObject& top) override;
    void drawInto(display::TextureSource& target, const display::DisplayObject& object,
                  const display::Matrix& matrix, double alpha) override;
    void clearTarget(display::TextureSource& target) override;

    // As if the drawing context had been lost and given back: every texture made so far has
    // lost its pixels.
    void loseContext();

    int treesDrawn() const { return treesDrawn_; }
    // What the last drawTree painted.
    const RecordingPainter& lastTree() const { return screen_; }
    int texturesCreated() const { return texturesCreated_; }
    int decodesAsked() const { return decodesAsked_; }
    // What was drawn into `target` since it was last cleared.
    const RecordingPainter& drawnInto(const display::TextureSource& target) {
        return targets_[&target];
    }

private:
    // The pixels of `bytes`, or null when they are no picture of this backend.
    std::shared_ptr<display::PixelBuffer> decode(const std::string& bytes);

    RecordingPainter screen_;
    std::map<const display::TextureSource*, RecordingPainter> targets_;
    std::vector<std::weak_ptr<display::TextureSource>> sources_;
    int treesDrawn_ = 0;
    int texturesCreated_ = 0;
    int decodesAsked_ = 0;
};
