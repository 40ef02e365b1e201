#include "Main.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "plug/element/PlaClip.h"
#include "root/Core.h"
#include "root/Def.h"
#include "root/gpu/CoreStr.h"
#include "root/gpu/DefStr.h"
#include "root/object/PlaLayer.h"
#include "root/object/PlaSceneRoot.h"
#include "root/object/PlaSprite.h"
#include "root/process/PlaLayerManager.h"
#include "support/FileContents.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuTransitionValue.h"
#include "vexa/lumo/media/LuImage.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint32_t BLACK = 0x000000FF;

// A rectangle of colour inside a picture.
struct Band {
    int x, y, width, height;
    std::uint32_t colour; // 0xRRGGBB
};

// Pictures of two colours each, split so that a picture shown turned, mirrored or in another's
// place shows the wrong colour at some probe.
const std::vector<Band> PANEL = {{0, 0, 200, 100, 0xFFFF00}, {100, 0, 100, 100, 0xFF00FF}};
const std::vector<std::vector<Band>> FRAMES = {
    {{0, 0, 100, 100, 0xFF0000}, {0, 0, 100, 20, 0xFFFFFF}},
    {{0, 0, 100, 100, 0x00FF00}, {0, 80, 100, 20, 0xFFFFFF}},
    {{0, 0, 100, 100, 0x0000FF}, {0, 50, 100, 50, 0xFFFFFF}},
};

// The start-up drawing into an off-screen surface of 1280 x 800 pixels, switched to the
// classic display: a classic layers container on top of the display root, and classic
// layers with a picture shown through the classic picture manager and a clip of three
// pictures.
class ClassicLayerScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        screen = platform::SdlOffscreenDisplay::create(1280, 800, error);
        ASSERT_TRUE(screen) << error;
        runtime.setGpuDisplay(&screen->gpu());
        Def::IS_GPU = true;
        Core::init(runtime.stage(), main);
        runtime.stepFrame();
        ASSERT_TRUE(DefStr::STAGE_ROOT);

        Def::IS_GPU = false;
        Def::ROOT = std::make_shared<display::Sprite>();
        DefStr::STAGE_ROOT->addChild(Def::ROOT);
        addPicture("panel", PANEL);
        for (std::size_t index = 0; index < FRAMES.size(); ++index) {
            addPicture("frame" + std::to_string(index + 1), FRAMES[index]);
        }
    }
    void TearDown() override {
        clip.reset();
        Core::reset();
        runtime.setGpuDisplay(nullptr);
    }

    // A picture file of `bands` drawn on a surface of their size, registered in "classic".
    void addPicture(const std::string& name, const std::vector<Band>& bands) {
        std::string error;
        auto painter =
            platform::SdlOffscreenDisplay::create(bands[0].width, bands[0].height, error);
        ASSERT_TRUE(painter) << error;
        auto tree = std::make_shared<display::Sprite>();
        for (const Band& band : bands) {
            auto quad = std::make_shared<display::Quad>(band.width, band.height, band.colour);
            quad->setX(band.x);
            quad->setY(band.y);
            tree->addChild(quad);
        }
        painter->gpu().drawTree(*tree);
        const std::string path =
            testing::TempDir() + "zibbo-classic-" + std::to_string(getpid()) + "-" + name + ".png";
        ASSERT_TRUE(painter->savePng(path));
        std::string bytes = fileContents(path);
        std::remove(path.c_str());
        runtime.addFile("classic/" + name + ".png", std::move(bytes));
        LuImage::add(name, "classic", "classic/" + name + ".png");
    }

    // The layer: the panel at (100, 100) and the clip at (700, 200), its three frames
    // lasting one step each.
    std::shared_ptr<PlaLayer> classicLayer() {
        auto layer =
            PlaLayerManager::addLayer("classic", "scene", DynValue::bag({{"idEvent", "classic"}}));
        layer->addTransition("still", "still",
                             std::make_shared<LuTransitionValue>(DynValue::bag({{"x", 0}}),
                                                                 DynValue::bag({{"x", 0}}), 1));
        auto root = layer->target().as<PlaSceneRoot>();
        auto panel = std::make_shared<PlaSprite>();
        panel->setX(100);
        panel->setY(100);
        root->addChild(panel);
        layer->addBitmapContain(DynValue(panel), "panel", "classic");
        clip = std::make_shared<PlaClip>(layer, "run");
        dyn::List frames;
        for (std::size_t index = 0; index < FRAMES.size(); ++index) {
            frames.push_back(DynValue::bag(
                {{"image", "frame" + std::to_string(index + 1)}, {"group", "classic"}}));
        }
        clip->addAnimation("run", frames);
        clip->setX(700);
        clip->setY(200);
        root->addChild(clip);
        return layer;
    }

    // Reads and decodes until the layer has arrived.
    void openAndArrive(const std::shared_ptr<PlaLayer>& layer) {
        bool arrived = false;
        PlaLayerManager::openLayerDirect(layer, "still", {},
                                         DynValue(makeFunction([&] { arrived = true; })));
        for (int frame = 0; frame < 100 && !arrived; ++frame) {
            runtime.releaseAllReads();
            screen->deliverDecoded();
            runtime.stepFrame();
        }
        ASSERT_TRUE(arrived) << "the layer's pictures never came";
    }

    TestRuntime runtime;
    std::unique_ptr<platform::SdlOffscreenDisplay> screen;
    std::shared_ptr<Main> main = std::make_shared<Main>();
    std::shared_ptr<PlaClip> clip;
};

TEST_F(ClassicLayerScreenshotTest, ThePictureAndTheClipOnItsThirdFrameShowByTheirPixels) {
    auto layer = classicLayer();
    openAndArrive(layer);
    clip->play("run");
    EXPECT_EQ(clip->currentFrame(), 1);
    // The first step shows at once and lasts until the next display frame's step.
    runtime.stepFrames(3);
    ASSERT_EQ(clip->currentFrame(), 3);

    // The panel: yellow on its left half, magenta on its right, nothing around it.
    EXPECT_EQ(screen->pixel(101, 101), 0xFFFF00FFu);
    EXPECT_EQ(screen->pixel(150, 150), 0xFFFF00FFu);
    EXPECT_EQ(screen->pixel(250, 150), 0xFF00FFFFu);
    EXPECT_EQ(screen->pixel(298, 198), 0xFF00FFFFu);
    EXPECT_EQ(screen->pixel(99, 150), BLACK);
    EXPECT_EQ(screen->pixel(301, 150), BLACK);
    EXPECT_EQ(screen->pixel(150, 201), BLACK);
    // The third frame: blue over white, split at its middle; the first frame's white band at
    // the top and the second's at the bottom do not show.
    EXPECT_EQ(screen->pixel(750, 205), 0x0000FFFFu);
    EXPECT_EQ(screen->pixel(750, 245), 0x0000FFFFu);
    EXPECT_EQ(screen->pixel(750, 255), 0xFFFFFFFFu);
    EXPECT_EQ(screen->pixel(750, 295), 0xFFFFFFFFu);
    EXPECT_EQ(screen->pixel(699, 250), BLACK);
    EXPECT_EQ(screen->pixel(801, 250), BLACK);
}

} // namespace
