#pragma once

#include "vexa/bilumoStr/Lu2StrFrameClip.h"
#include "vexa/bilumoStr/object/Lu2StrAnimatorAtlas.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

// The sprite sheets by name, and running frame animations made from them on demand. An
// atlas's page is an ordinary texture of the registry, whose group must be loaded first.
class Lu2StrAnimator {
public:
    // Keeps a new atlas under `name`, replacing any of that name.
    static void addAtlas(std::string name, std::string idAnimation, std::string nameImage,
                         std::string groupImage, DynValue xml);
    // Null when there is none of that name.
    static std::shared_ptr<Lu2StrAnimatorAtlas> getAtlas(std::string_view name);

    // A new clip of the atlas's frames in the order of their names, at `ips` frames per second
    // (0: the stage's frame rate), already advanced by the display's animation clock. Null,
    // after a report, when there is no such atlas.
    static std::shared_ptr<Lu2StrFrameClip> getFrameClip(std::string_view name, double ips = 0);

    // Forgets every atlas (a registered static reset).
    static void reset();

private:
    static inline std::map<std::string, std::shared_ptr<Lu2StrAnimatorAtlas>, std::less<>> atlases_;
};
