#pragma once

#include "display/PixelBuffer.h"

#include <memory>
#include <string>

// A Facebook user's profile as the last profile request read it; every field is writable.
struct Lu2FacebookUser {
    std::string id;
    std::string name;
    std::string mail;
    std::string gender;
    std::string location;
    std::string bio;
    std::string link;
    std::string political;
    std::string religion;
    std::string username;
    std::string work;
    std::string avatarPath;
    // The bytes of the avatar picture, once downloaded.
    std::string avatarLoader;
    // The avatar picture decoded from those bytes; null until then, or when they are no picture.
    std::shared_ptr<display::PixelBuffer> avatar;
};
