/*
 * Passes text to SDL's clipboard, or only to the log in a headless run; when SDL refuses, the
 * caller learns nothing and the log gets SDL's error.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

namespace platform {

SdlClipboard::SdlClipboard(const BackendContext& context)
    : headless_(context.options.headless), log_(context.log) {}

void SdlClipboard::setText(const std::string& text) {
    if (headless_) {
        log_("zibbo: copied to the clipboard: " + text);
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log_(std::string("zibbo: cannot copy to the clipboard: ") + SDL_GetError());
    }
}

} // namespace platform
