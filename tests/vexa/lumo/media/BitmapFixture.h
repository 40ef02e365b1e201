#pragma once

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Sprite.h"
#include "support/ErrorReports.h"
#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/media/LuImage.h"
#include "vexa/lumo/media/object/LuBitmap.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A test runtime with picture files of distinct sizes and colours, a classic picture manager
// emptied before and after with the other statics, and helpers to read what a container shows.
class BitmapFixture : public testing::Test {
protected:
    BitmapFixture() {
        runtime.addFile("img/wide.png", TestGpuDisplay::pictureBytes(400, 100, 0xFF0000FF));
        runtime.addFile("img/small.png", TestGpuDisplay::pictureBytes(40, 20, 0x00FF00FF));
        runtime.addFile("img/square.png", TestGpuDisplay::pictureBytes(30, 30, 0x0000FFFF));
        runtime.addFile("img/broken.png", "not a picture");
        liveAtStart = display::BitmapData::liveCount();
    }

    static std::shared_ptr<display::Sprite> container() {
        return std::make_shared<display::Sprite>();
    }

    // The picture elements a container holds.
    static std::vector<std::shared_ptr<display::Bitmap>> shown(const display::Sprite& target) {
        std::vector<std::shared_ptr<display::Bitmap>> result;
        for (const auto& child : target.children()) {
            if (auto bitmap = std::dynamic_pointer_cast<display::Bitmap>(child)) {
                result.push_back(bitmap);
            }
        }
        return result;
    }

    // The colour of the one picture a container shows, 0 when it shows none or several.
    std::uint32_t colourShown(const display::Sprite& target) {
        const auto pictures = shown(target);
        if (pictures.size() != 1 || !pictures[0]->bitmapData()->pixels()) {
            return 0;
        }
        return pictures[0]->bitmapData()->pixels()->pixel(0, 0);
    }

    // Pixel buffers made by the manager in this test and not freed.
    long live() const {
        return static_cast<long>(display::BitmapData::liveCount()) - static_cast<long>(liveAtStart);
    }

    // A call value that notes `label` and the text forms of its arguments.
    DynValue noting(std::string label) {
        return DynValue(makeVariadicFunction([this, label](const dyn::List& arguments) {
            std::string line = label;
            for (const DynValue& argument : arguments) {
                const auto bitmap = argument.as<LuBitmap>();
                line += " " + (bitmap ? bitmap->info().name : argument.text());
            }
            journal.push_back(line);
            return DynValue();
        }));
    }

    std::vector<std::vector<std::string>> reports() const {
        return errorReports(runtime.logLines());
    }

    TestRuntime runtime;
    StaticsScope statics;
    std::vector<std::string> journal;
    std::size_t liveAtStart = 0;
};
