/*
 * Turns the elements of a screen into an indented JSON text and writes that text to a file. The
 * keys keep the order they are given here, so equal layouts give equal texts.
 */
#include "platform/ScreenLayout.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {

std::string ScreenLayout::json() const {
    // Starting from an explicit array makes an empty layout print [] and not null.
    nlohmann::ordered_json elementList = nlohmann::ordered_json::array();
    for (const Element& element : elements) {
        elementList.push_back({{"name", element.name},
                               {"x", element.bounds.x},
                               {"y", element.bounds.y},
                               {"width", element.bounds.width},
                               {"height", element.bounds.height},
                               {"visible", element.visible}});
    }
    const nlohmann::ordered_json document = {
        {"stage", {{"width", stageWidth}, {"height", stageHeight}}}, {"elements", elementList}};
    return document.dump(2) + "\n";
}

bool ScreenLayout::write(const std::string& path, std::string& error) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
        file << json();
        // Closing flushes what is still buffered, so the one check below covers opening, writing
        // and flushing.
        file.close();
    }
    if (!file) {
        error = "zibbo: cannot write the layout '" + path + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace platform
