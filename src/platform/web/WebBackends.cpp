#include "platform/sdl/SdlBackends.h"
#include "platform/web/BrowserNetwork.h"
#include "platform/web/IdbfsStorage.h"

#include <emscripten.h>

namespace platform {

namespace {

// Hands `text` to the system's clipboard through the browser, which allows it during a key
// press or a click (and for a moment after): the copy keys and buttons are such moments.
EM_JS(void, writeClipboard, (const char* text), {
    const copied = UTF8ToString(text);
    if (!navigator.clipboard) {
        console.warn('zibbo: cannot copy to the clipboard: the page is not a secure context');
        return;
    }
    navigator.clipboard.writeText(copied).catch(
        function(error) { console.warn('zibbo: cannot copy to the clipboard: ' + error); });
});

// The clipboard of the system, through the browser (SDL keeps one of its own in a page).
class BrowserClipboard : public Clipboard {
public:
    void setText(const std::string& text) override { writeClipboard(text.c_str()); }
};

} // namespace

std::unique_ptr<RuntimeNetwork> makeNetwork(const BackendContext& context) {
    return std::make_unique<BrowserNetwork>(context);
}

std::unique_ptr<Storage> makeStorage(const BackendContext& context, std::string file) {
    return std::make_unique<IdbfsStorage>(context, std::move(file));
}

std::unique_ptr<Clipboard> makeClipboard(const BackendContext&) {
    return std::make_unique<BrowserClipboard>();
}

// A page has no folder of the user's to keep cards in: none are offered.
class NoCards : public Cards {
public:
    bool offered() const override { return false; }
    void save(display::PixelBuffer, Done) override {}
};

std::unique_ptr<Cards> makeCards(const BackendContext&) {
    return std::make_unique<NoCards>();
}

} // namespace platform
