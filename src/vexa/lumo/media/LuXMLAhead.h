#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class LuXMLDocument;

// XML files read and parsed ahead of the loads that will take their documents: the read starts
// at once, the parse runs away from the main thread. The load still reads the file itself, at
// its own moment, and takes the document parsed ahead only when its own read gave the same
// text; so its progress, reports and calls stay where they were, whatever order the reads are
// answered in.
class LuXMLAhead {
public:
    // Reads `path` (as the loads name it, every prefix applied) and parses it away from the
    // main thread. Nothing happens for a path already read ahead and not yet taken.
    static void start(const std::string& path);

    // What a load of `path` whose read gave `text` can take: the document parsed ahead, or null
    // when that text is no document; nothing when no parse of that very text was started (none
    // asked, its read not answered yet, or it read other text), and the load parses the text
    // itself. Waits for a parse still under way. A path read ahead serves the first load of it
    // that asks.
    static std::optional<std::shared_ptr<LuXMLDocument>> take(const std::string& path,
                                                              std::string_view text);

    // Forgets what was read ahead (a registered static reset).
    static void reset();
};
