#pragma once

#include "plug/element/PlaClip.h"
#include "root/LayerFixture.h"
#include "root/object/PlaSprite.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A layer whose event group "clips" steps the clips, and the means to read what a clip shows.
class ClipFixture : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        layer = PlaLayerManager::addLayer("clips", "scene",
                                          DynValue::bag({{"idEvent", std::string(EVENTS)}}));
    }

    static constexpr std::string_view EVENTS = "clips";

    // Frames of the group "G" by image name, each lasting one step.
    static dyn::List pictures(std::initializer_list<const char*> images) {
        dyn::List frames;
        for (const char* image : images) {
            frames.push_back(DynValue::bag({{"image", image}, {"group", "G"}}));
        }
        return frames;
    }

    static DynValue options(PropertyBag entries) { return DynValue::bag(std::move(entries)); }

    // The picture the clip shows and where: "image@x,y", or "-" when it shows none.
    static std::string shown(const PlaClip& clip) {
        if (clip.numChildren() == 0) {
            return "-";
        }
        const auto contain = std::dynamic_pointer_cast<PlaSprite>(clip.getChildAt(0));
        return contain->param()->get("image").text() + "@" + DynValue(contain->x()).text() + "," +
               DynValue(contain->y()).text();
    }

    // What the clip shows now, then after each of `frames` display frames.
    std::vector<std::string> run(const PlaClip& clip, int frames) {
        std::vector<std::string> seen{shown(clip)};
        for (int frame = 0; frame < frames; ++frame) {
            runtime.stepFrame();
            seen.push_back(shown(clip));
        }
        return seen;
    }

    // The images of the layer's container requests, in order.
    std::vector<std::string> requestedImages() const {
        std::vector<std::string> images;
        for (const DynValue& request : layer->listBitmapContain().asList()) {
            images.push_back(request.get("group").text() + "/" + request.get("name").text());
        }
        return images;
    }

    std::shared_ptr<PlaLayer> layer;
};
