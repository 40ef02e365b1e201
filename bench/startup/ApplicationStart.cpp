#include "startup/ApplicationStart.h"

#include "appDef_ZZZ/ZZZView.h"
#include "plug/element/PlaStandardElement.h"
#include "root/Core.h"
#include "root/gpu/PlaSpriteStr.h"

#include <algorithm>
#include <filesystem>

namespace startup {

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

Application::~Application() {
    main.reset();
    Core::reset();
    runtime.setGpuDisplay(nullptr);
}

void Application::frame() {
    for (;;) {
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

bool Application::toScreen() {
    for (int count = 0; count < 400; ++count) {
        frame();
        if (arrived()) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> filesOfAStart() {
    std::vector<std::string> files;
    {
        Application application;
        if (!application.toScreen()) {
            return files;
        }
        files = application.read;
    }
    auto isPicture = [](const std::string& file) {
        return std::filesystem::path(file).extension() == ".png";
    };
    auto size = [](const std::string& file) {
        return std::filesystem::file_size(std::filesystem::path(DATA_ROOT) / file);
    };
    std::stable_sort(files.begin(), files.end(), [&](const auto& a, const auto& b) {
        if (isPicture(a) != isPicture(b)) {
            return isPicture(a);
        }
        return isPicture(a) && size(a) > size(b);
    });
    return files;
}

} // namespace startup
