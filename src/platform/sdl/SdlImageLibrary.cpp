/*
 * Decodes pictures through SDL_image, which is loaded at run time on the first call. Each call
 * goes through library(), which loads once for all threads and keeps the outcome, good or bad.
 */
#include "platform/sdl/SdlImageLibrary.h"

#include <SDL.h>
#include <dlfcn.h>
#include <mutex>

namespace platform {

namespace {

using LoadFromStream = SDL_Surface* (*)(SDL_RWops* source, int closeSource);

// Either `load` is set or `failure` says why not.
struct Library {
    LoadFromStream load = nullptr;
    std::string failure;
};

const Library& library() {
    static Library loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        void* handle = nullptr;
        for (const char* name : {"libSDL2_image-2.0.so.0", "libSDL2_image.so"}) {
            // The first name that opens wins; the second is tried only after it failed.
            handle = handle ? handle : dlopen(name, RTLD_NOW | RTLD_LOCAL);
        }
        void* load = handle ? dlsym(handle, "IMG_Load_RW") : nullptr;
        if (!load) {
            const char* why = dlerror();
            // Kept for later calls: a failed load is not tried again.
            loaded.failure =
                std::string("SDL_image cannot be loaded: ") + (why ? why : "no reason given");
            return;
        }
        loaded.load = reinterpret_cast<LoadFromStream>(load);
    });
    return loaded;
}

} // namespace

SDL_Surface* SdlImageLibrary::decode(const std::string& bytes, std::string& error) {
    const Library& image = library();
    if (!image.load) {
        error = image.failure;
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 has SDL_image close the stream, also when decoding fails.
    SDL_Surface* decoded = stream ? image.load(stream, 1) : nullptr;
    if (!decoded) {
        error = SDL_GetError(); // where SDL_image writes its own
    }
    return decoded;
}

} // namespace platform
