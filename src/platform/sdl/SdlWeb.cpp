/*
 * Lets an address go further only if isWebAddress accepts it, then logs it or hands it to SDL;
 * false means refused or failed to open, while an address that was only logged counts as success.
 */
#include "platform/sdl/SdlWeb.h"

#include "platform/WebAddress.h"

#include <SDL.h>

namespace platform {

bool SdlWeb::openAddress(const std::string& address) {
    if (!isWebAddress(address)) {
        context_.log(refusedAddressReport(address));
        return false;
    }
    if (context_.options.noBrowser || context_.options.headless) {
        context_.log("zibbo: address for the browser, not opened: " + address);
        return true;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        context_.log("zibbo: cannot open the address \"" + address + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace platform
