#pragma once

#include "display/OpaqueBands.h"
#include "display/TextureSource.h"

#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// A texture source in the renderer's memory: a picture, or a target trees are drawn into.
class SdlTextureSource : public display::TextureSource {
public:
    enum class Kind { Picture, Target };

    // Null when the renderer cannot make the texture (the reason is in SDL_GetError()).
    static std::shared_ptr<SdlTextureSource> create(SDL_Renderer* renderer, Kind kind, int width,
                                                    int height, bool opaque);
    SdlTextureSource(SDL_Renderer* renderer, SDL_Texture* texture, Kind kind, int width, int height,
                     bool opaque);
    ~SdlTextureSource() override;

    // Null once disposed, detached or lost without a new texture.
    SDL_Texture* texture() const { return texture_; }
    // Every pixel opaque: drawn at full alpha without blending.
    bool opaque() const { return opaque_; }
    // Of a large picture that is not wholly opaque: where it is (none for other sources).
    const std::vector<display::OpaqueBand>& opaqueBands() const { return opaqueBands_; }
    Kind kind() const { return kind_; }

    // The renderer is going away and takes its textures with it.
    void detach();
    // After the device was reset the texture is gone: make an empty one, whose pixels are
    // marked lost until restored.
    void recreate();

protected:
    void upload(const display::PixelBuffer& pixels) override;
    void release() override;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    Kind kind_;
    bool opaque_;
    std::vector<display::OpaqueBand> opaqueBands_;
};

} // namespace platform
