#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Breaks a text into the lines of a box of a given width.
class PlaTextWrap {
public:
    // The width of one line of text.
    using Measure = std::function<double(std::string_view line)>;

    // The lines of `text` (UTF-8), each no wider than `width` as `measure` gives it: broken at
    // spaces, the text's own line ends kept, the spaces around each line left out. A word wider
    // than the width on its own is broken between its characters; a line holds at least one.
    static std::vector<std::string> lines(std::string_view text, double width,
                                          const Measure& measure);
};
