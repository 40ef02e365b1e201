/*
 * Keeps a process-wide map from name to shared font, with a counter that moves on each
 * registration, removal of a known name and reset. A reader that remembers the counter can tell
 * that an earlier lookup may be stale.
 */
#include "display/FontRegistry.h"

#include "base/object/StaticReset.h"

#include <map>
#include <string>

namespace display {

namespace {

struct Fonts {
    std::map<std::string, std::shared_ptr<BitmapFont>, std::less<>> byName;
    std::uint64_t generation = 0;
};

// Built on first use, so a call made during static initialisation elsewhere finds it ready.
Fonts& fonts() {
    static Fonts instance;
    return instance;
}

const StaticReset::Registration forgetsTheFonts(&FontRegistry::reset);

} // namespace

void FontRegistry::registerFont(const std::shared_ptr<BitmapFont>& font) {
    if (font) {
        registerFont(font->name(), font);
    }
}

void FontRegistry::registerFont(std::string_view name, const std::shared_ptr<BitmapFont>& font) {
    if (font) {
        fonts().byName.insert_or_assign(std::string(name), font);
        ++fonts().generation;
    }
}

void FontRegistry::unregisterFont(std::string_view name) {
    auto found = fonts().byName.find(name);
    if (found != fonts().byName.end()) {
        fonts().byName.erase(found);
        ++fonts().generation;
    }
}

std::shared_ptr<BitmapFont> FontRegistry::find(std::string_view name) {
    auto found = fonts().byName.find(name);
    return found == fonts().byName.end() ? nullptr : found->second;
}

std::uint64_t FontRegistry::generation() {
    return fonts().generation;
}

void FontRegistry::reset() {
    fonts().byName.clear();
    // Counting on, not back to 0, keeps an old remembered number from matching a new set.
    ++fonts().generation;
}

} // namespace display
