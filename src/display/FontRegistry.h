#pragma once

#include "display/BitmapFont.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace display {

// The bitmap fonts text fields find by name, one set per process.
class FontRegistry {
public:
    // Under the face name the font declares.
    static void registerFont(const std::shared_ptr<BitmapFont>& font);
    static void registerFont(std::string_view name, const std::shared_ptr<BitmapFont>& font);
    static void unregisterFont(std::string_view name);
    // Null when no font has that name.
    static std::shared_ptr<BitmapFont> find(std::string_view name);
    // Changes whenever the set changes, so that text fields know to lay out again.
    static std::uint64_t generation();
    // Forgets every font (a registered static reset); the generation moves on.
    static void reset();
};

} // namespace display
