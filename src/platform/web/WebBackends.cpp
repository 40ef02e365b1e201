#include "platform/sdl/SdlBackends.h"
#include "platform/web/BrowserNetwork.h"
#include "platform/web/IdbfsStorage.h"

#include <emscripten.h>

namespace platform {

namespace {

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
