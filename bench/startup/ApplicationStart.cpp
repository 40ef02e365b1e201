/*
 * Starts the application without a window, feeding it file reads and sound loads as it asks for
 * them, and steps frames until its first screen stands. From such a run it derives the list of
 * files a start reads, each marked by whether its picture was decoded by then. The frame loop
 * records the reads, and the list is built from that record.
 */
#include "startup/ApplicationStart.h"

#include "appDef_ZZZ/ZZZView.h"
#include "plug/element/PlaStandardElement.h"
#include "root/Core.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace startup {

// The splash must exist and have lost its children; the null test comes first because numChildren
// needs an object.
bool arrived() {
    const std::shared_ptr<PlaSpriteStr>& splash = PlaStandardElement::splashImage();
    return ZZZView::initLayer() && splash && splash->numChildren() == 0;
}

Application::Application() {
    std::string error;
    display = platform::SdlOffscreenDisplay::create(1280, 800, error);
    runtime.setGpuDisplay(&display->gpu());
    runtime.setDataRoot(DATA_ROOT);
    main = Main::launch();
}

// The display is detached in the body because members are destroyed only after it, so the runtime
// never outlives its GPU display's pointer.
Application::~Application() {
    main.reset();
    Core::reset();
    runtime.setGpuDisplay(nullptr);
}

void Application::frame() {
    for (;;) {
        // Asked anew on each pass, since a delivered file may request others; sounds wait until no
        // read is pending.
        const std::vector<std::string> reads = runtime.pendingReads();
        if (!reads.empty()) {
            read.push_back(reads.front());
            runtime.releaseRead(reads.front());
            continue;
        }
        const std::vector<std::string> sounds = runtime.audio().pendingLoads();
        if (sounds.empty()) {
            break;
        }
        read.insert(read.end(), sounds.begin(), sounds.end());
        runtime.audio().releaseAllLoads();
    }
    display->deliverDecoded();
    runtime.stepFrame();
}

// Gives up with false after 400 frames.
bool Application::toScreen() {
    for (int count = 0; count < 400; ++count) {
        frame();
        if (arrived()) {
            return true;
        }
    }
    return false;
}

// The pictures still waiting for their first use.
std::set<std::string> undecodedPictures() {
    std::set<std::string> paths;
    for (const auto& [name, group] : Lu2StrBitmap::listTexture()) {
        for (const std::shared_ptr<Lu2StrTexture>& record : group->listTexture()) {
            if (record->texture() && record->texture()->isDeferred()) {
                paths.insert(record->path());
            }
        }
    }
    return paths;
}

std::vector<StartFile> filesOfAStart() {
    std::vector<StartFile> files;
    {
        Application application;
        if (!application.toScreen()) {
            return files;
        }
        // Taken while the application still lives, as its end may change the registry.
        const std::set<std::string> undecoded = undecodedPictures();
        for (const std::string& path : application.read) {
            files.push_back({path, !undecoded.contains(path)});
        }
    }
    auto isPicture = [](const StartFile& file) {
        return std::filesystem::path(file.path).extension() == ".png";
    };
    auto size = [](const StartFile& file) {
        return std::filesystem::file_size(std::filesystem::path(DATA_ROOT) / file.path);
    };
    // Pictures come first, largest first; the rest keep their reading order. Reads of a.xml, b.png
    // (10 KB) and c.png (90 KB) give c.png, b.png, a.xml.
    std::stable_sort(files.begin(), files.end(), [&](const auto& a, const auto& b) {
        if (isPicture(a) != isPicture(b)) {
            return isPicture(a);
        }
        return isPicture(a) && size(a) > size(b);
    });
    return files;
}

} // namespace startup
