#pragma once

#include "display/TextureService.h"
#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "base/object/FunctionValue.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A test runtime whose texture loading service the registry uses, on statics (the registry's
// among them) cleared before and after each test.
class TextureRegistryFixture : public testing::Test {
protected:
    void SetUp() override { Lu2StrBitmap::setTextureService(service, true); }

    void TearDown() override {
        // Loads left under way end before the runtime goes, and the service with it.
        runtime.settleLoads();
    }

    // A group name no other test uses.
    static std::string freshGroup(const std::string& stem = "group") {
        static int counter = 0;
        return stem + "_" + std::to_string(++counter);
    }

    // A picture file of one colour that the test backend decodes.
    void addPicture(const std::string& path, int width, int height,
                    std::uint32_t rgba = 0xFFFFFFFF) {
        runtime.addFile(path, TestGpuDisplay::pictureBytes(width, height, rgba));
    }

    // Registers a fallback texture of 7 x 5 in "global", loaded, and gives its texture.
    std::shared_ptr<display::Texture> giveFallback() {
        auto fallback = Lu2StrBitmap::add("not_found", "global", "global/image/not_found.png");
        fallback->setTexture(display::Texture::fromSource(
            runtime.gpu().createTexture(display::PixelBuffer(7, 5, 0xFF00FFFF))));
        return fallback->texture();
    }

    // How many error reports the log holds.
    long reportCount() const {
        return std::count_if(
            runtime.logLines().begin(), runtime.logLines().end(),
            [](const std::string& line) { return line.rfind("Erreur dans la fonction ", 0) == 0; });
    }

    // A call value that notes `label` and its arguments in `calls`.
    DynValue noting(std::string label) {
        return DynValue(makeVariadicFunction([this, label](const dyn::List& arguments) {
            calls.push_back(arguments.empty() ? label
                                              : label + " " + DynValue::list(arguments).text());
            return DynValue();
        }));
    }

    TestRuntime runtime;
    StaticsScope statics;
    std::shared_ptr<display::TextureService> service =
        std::make_shared<display::TextureService>(runtime.displayHost());
    std::vector<std::string> calls;
};
