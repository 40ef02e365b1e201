/*
 * Follows the pictures of a clip through the life of its layer on the classic display: requested,
 * loaded, shown and released. SetUp registers three one-colour pictures, and clipOnLayer builds a
 * looping clip from them inside the layer's target. colourShown then reads one pixel, which tells
 * both whether a picture is present and which one. The tests differ in whether the layer opens
 * before or after the clip is made.
 */
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "plug/element/ClipFixture.h"
#include "root/Def.h"
#include "vexa/lumo/media/LuImage.h"
#include "vexa/lumo/media/object/LuBitmap.h"

#include <gtest/gtest.h>

namespace {

// A clip of three pictures of distinct colours on a layer of the classic display.
class PlaClipClassicLayerTest : public ClipFixture {
protected:
    void SetUp() override {
        ClipFixture::SetUp();
        Def::IS_GPU = false;
        Def::ROOT = std::make_shared<display::Sprite>();
        for (const auto& [name, colour] : COLOURS) {
            // The file's bytes and its entry in LuImage share one path. The group G has to match
            // the one pictures() puts in the frames.
            runtime.addFile("pictures/" + name + ".png",
                            TestGpuDisplay::pictureBytes(6, 4, colour));
            LuImage::add(name, "G", "pictures/" + name + ".png");
        }
        addOpenTransition(layer);
    }

    std::shared_ptr<PlaClip> clipOnLayer() {
        auto clip = std::make_shared<PlaClip>(layer, "walker");
        // As the first animation, walk is also the default, so red's container stands in the clip
        // before play is called.
        clip->addAnimation("walk", pictures({"red", "green", "blue"}), options({{"loop", true}}));
        layer->target().as<display::DisplayObjectContainer>()->addChild(clip);
        return clip;
    }

    // The colour of the picture the clip shows, 0 when its container is empty.
    static std::uint32_t colourShown(const PlaClip& clip) {
        // The clip holds one container at a time, and the container holds a bitmap only while its
        // picture is loaded. Either level being empty reads as 0.
        if (clip.numChildren() != 1) {
            return 0;
        }
        const auto contain = std::dynamic_pointer_cast<PlaSprite>(clip.getChildAt(0));
        if (contain->numChildren() != 1) {
            return 0;
        }
        const auto bitmap = std::dynamic_pointer_cast<display::Bitmap>(contain->getChildAt(0));
        return bitmap && bitmap->bitmapData()->pixels()
                   ? bitmap->bitmapData()->pixels()->pixel(0, 0)
                   : 0;
    }

    // The last byte is FF in all three colours, so a loaded picture can't be mistaken for the 0 of
    // an empty container.
    inline static const std::vector<std::pair<std::string, std::uint32_t>> COLOURS = {
        {"red", 0xFF0000FF}, {"green", 0x00FF00FF}, {"blue", 0x0000FFFF}};
};

TEST_F(PlaClipClassicLayerTest, TheLayerLoadsTheClipsPicturesWhenItOpensAndReleasesThemOnClose) {
    auto clip = clipOnLayer();
    EXPECT_EQ(colourShown(*clip), 0u);
    PlaLayerManager::openLayer("clips", "scene", "open");
    // The layer counts its three pictures as soon as it opens, before the loads have settled.
    EXPECT_EQ(layer->numberBitmap(), 3);
    runtime.settleLoads();
    EXPECT_EQ(colourShown(*clip), 0xFF0000FFu);
    clip->play("walk");
    // Red shows again at the first step, so green needs the second.
    runtime.stepFrames(2);
    EXPECT_EQ(colourShown(*clip), 0x00FF00FFu);

    PlaLayerManager::closeLayer("clips", "scene", "open");
    runtime.stepFrames(11);
    EXPECT_EQ(colourShown(*clip), 0u);
    EXPECT_TRUE(clip->isLooping()) << "the clip only stands still with its layer";
}

TEST_F(PlaClipClassicLayerTest, AClipMadeOnAnOpenLayerFillsItsContainersAtOnce) {
    PlaLayerManager::openLayer("clips", "scene", "open");
    runtime.settleLoads();
    runtime.stepFrames(11);
    // No open call follows the clip's creation, so its pictures have to be requested by the
    // building itself.
    auto clip = clipOnLayer();
    runtime.settleLoads();
    EXPECT_EQ(colourShown(*clip), 0xFF0000FFu);
    // Blue was not shown before this jump, which proves that containers off display are filled
    // too.
    clip->gotoAndStop(3);
    EXPECT_EQ(colourShown(*clip), 0x0000FFFFu);
}

TEST_F(PlaClipClassicLayerTest, DestroyUnregistersTheClipsContainers) {
    auto clip = clipOnLayer();
    // Both registrations have to go: the layer's list and the picture's own list of containers.
    // The layer is opened afterwards to see that nothing is loaded for the destroyed clip.
    clip->destroy();
    EXPECT_TRUE(layer->listBitmapContain().asList().empty());
    EXPECT_TRUE(LuImage::getBitmap("red", "G")->listContain().empty());
    PlaLayerManager::openLayer("clips", "scene", "open");
    // Other reads may be pending, so only paths under pictures/ are checked.
    for (const std::string& path : runtime.pendingReads()) {
        EXPECT_FALSE(path.starts_with("pictures/")) << path;
    }
    EXPECT_EQ(layer->numberBitmap(), 0);
}

} // namespace
