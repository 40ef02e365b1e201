#pragma once

#include <string>

struct SDL_Surface;

namespace platform {

// SDL_image, loaded at the first picture that is not a PNG file. The program's own pictures are
// all PNG files, read through libpng; SDL_image would bring a dozen libraries (JPEG, TIFF, WebP
// and theirs) into every start for pictures that come, if ever, from the network.
class SdlImageLibrary {
public:
    // The picture in `bytes` as SDL_image decodes it, or null with `error` set, also when the
    // library cannot be loaded. Safe from any thread.
    static SDL_Surface* decode(const std::string& bytes, std::string& error);
};

} // namespace platform
