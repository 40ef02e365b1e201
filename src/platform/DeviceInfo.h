#pragma once

#include <string>

namespace platform {

// What the device tells about itself.
struct DeviceInfo {
    int screenWidth = 1280; // full screen, in pixels
    int screenHeight = 800;
    double dpi = 96;
    std::string language = "en"; // two-letter code
    std::string manufacturer;
    std::string runtimeVersion;
};

} // namespace platform
