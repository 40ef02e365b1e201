#pragma once

#include "display/GpuDisplay.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The display backend on an off-screen surface drawn by the software renderer: real pixels
// without a window, for screenshot tests and benchmarks. Its header stays free of SDL.
class SdlOffscreenDisplay {
public:
    // Null, with `error` set, when the surface or its renderer cannot be made.
    static std::unique_ptr<SdlOffscreenDisplay> create(int width, int height, std::string& error);
    ~SdlOffscreenDisplay();

    display::GpuDisplay& gpu();
    // 0xRRGGBBAA of the surface's pixel at (x, y).
    std::uint32_t pixel(int x, int y) const;
    bool savePng(const std::string& path) const;
    // Waits for the pictures asked to be decoded so far, then runs their outcomes here.
    void deliverDecoded();
    // As if the renderer's device had been reset: every texture loses its pixels.
    void resetDevice();
    // Off: pictures with transparent pixels are blended whole, the drawing that the split
    // into opaque and blended parts must equal.
    void setOpaquePartsUnblended(bool unblended);
    // Parts of pictures drawn without blending so far.
    long unblendedParts() const;

private:
    struct Surface;
    explicit SdlOffscreenDisplay(std::unique_ptr<Surface> surface);
    std::unique_ptr<Surface> surface_;
};

} // namespace platform
