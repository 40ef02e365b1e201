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

// The browser's own boxes: alert() for one button, confirm() for two (OK is the first), and
// for more a confirm() per button until one is accepted, the last one chosen when none is.
EM_JS(int, showBrowserBox, (const char* title, const char* message, const char** labels, int count),
      {
          const text = UTF8ToString(title) + "\n\n" + UTF8ToString(message);
          const label = function(index) {
              return UTF8ToString(HEAP32[(labels >> 2) + index]);
          };
          if (count == 1) {
              window.alert(text);
              return 0;
          }
          if (count == 2) {
              return window.confirm(text + "\n\n" + label(0) + " (OK) / " + label(1)) ? 0 : 1;
          }
          for (let index = 0; index + 1 < count; ++index) {
              if (window.confirm(text + "\n\n" + label(index) + "?"))
                  return index;
          }
          return count - 1;
      });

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

int runMessageBox(SDL_Window*, const std::string& title, const std::string& message,
                  const std::vector<std::string>& labels, int closeIndex,
                  const std::function<void(std::string_view)>&) {
    if (labels.empty()) {
        return closeIndex;
    }
    std::vector<const char*> texts;
    for (const std::string& label : labels) {
        texts.push_back(label.c_str());
    }
    return showBrowserBox(title.c_str(), message.c_str(), texts.data(),
                          static_cast<int>(texts.size()));
}

} // namespace platform
