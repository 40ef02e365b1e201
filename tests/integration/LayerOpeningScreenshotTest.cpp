#include "Main.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "root/Core.h"
#include "root/Def.h"
#include "root/gpu/DefStr.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "root/object/PlaLayer.h"
#include "root/process/PlaLayerManager.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuTransitionValue.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr std::uint32_t BLACK = 0x000000FF;
constexpr std::uint32_t RED = 0xFF0000FF;
constexpr std::uint32_t GREEN = 0x00FF00FF;

// The layer's content: a red column from x 400 to 880 over the whole height, its lowest
// 200 units green, so that which part of the layer shows tells where the layer stands.
constexpr int LEFT = 400;
constexpr int RIGHT = 880;
constexpr int BAND_TOP = 600;
constexpr int HEIGHT = 800;

// The application's start-up drawing into an off-screen surface of 1280 x 800 pixels, one
// pixel per unit, and a layer opened with the "open" transition.
class LayerOpeningScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        screen = platform::SdlOffscreenDisplay::create(1280, HEIGHT, error);
        ASSERT_TRUE(screen) << error;
        runtime.setGpuDisplay(&screen->gpu());
        Def::IS_GPU = true;
        Core::init(runtime.stage(), main);
        runtime.stepFrame();
        ASSERT_TRUE(DefStr::ROOT);
    }
    void TearDown() override {
        Core::reset();
        runtime.setGpuDisplay(nullptr);
    }

    std::shared_ptr<PlaLayer> colouredLayer() {
        auto layer = PlaLayerManager::addLayer("test", "scene");
        auto root = layer->target().as<PlaSpriteStr>();
        auto column = std::make_shared<PlaQuadStr>(RIGHT - LEFT, HEIGHT, 0xFF0000);
        column->setX(LEFT);
        auto band = std::make_shared<PlaQuadStr>(RIGHT - LEFT, HEIGHT - BAND_TOP, 0x00FF00);
        band->setX(LEFT);
        band->setY(BAND_TOP);
        root->addChild(column);
        root->addChild(band);
        layer->addTransition("open", "open",
                             std::make_shared<LuTransitionValue>(DynValue::bag({{"y", "-screen"}}),
                                                                 DynValue::bag({{"y", 0}})));
        return layer;
    }

    // The colour the screen must show in the middle column at row `row` when the layer's top
    // stands at `top`.
    static std::uint32_t expectedAt(int row, int top) {
        const int layerRow = row - top;
        if (layerRow < 0 || layerRow >= HEIGHT) {
            return BLACK;
        }
        return layerRow < BAND_TOP ? RED : GREEN;
    }

    // Every 20th row of the middle of the column, and the columns just outside its edges.
    void expectLayerAt(int top, const std::string& when) {
        for (int row = 10; row < HEIGHT; row += 20) {
            EXPECT_EQ(screen->pixel(640, row), expectedAt(row, top)) << when << ", row " << row;
            EXPECT_EQ(screen->pixel(LEFT + 2, row), expectedAt(row, top))
                << when << ", row " << row;
            EXPECT_EQ(screen->pixel(LEFT - 2, row), BLACK) << when << ", row " << row;
            EXPECT_EQ(screen->pixel(RIGHT + 2, row), BLACK) << when << ", row " << row;
        }
    }

    void keep(const std::string& name) {
        EXPECT_TRUE(screen->savePng(testing::TempDir() + name)) << name;
    }

    TestRuntime runtime;
    std::unique_ptr<platform::SdlOffscreenDisplay> screen;
    std::shared_ptr<Main> main = std::make_shared<Main>();
};

TEST_F(LayerOpeningScreenshotTest, TheOpenTransitionSlidesTheLayerInFromAbove) {
    auto layer = colouredLayer();
    PlaLayerManager::openLayerDirect(layer, "open", {}, {});
    const auto root = layer->target().as<PlaSpriteStr>();

    runtime.stepFrame();
    keep("layer-open-first-frame.png");
    EXPECT_DOUBLE_EQ(root->y(), -HEIGHT);
    expectLayerAt(-HEIGHT, "first frame");
    runtime.stepFrame();
    ASSERT_GT(root->y(), -HEIGHT);
    expectLayerAt(static_cast<int>(root->y()), "second frame"); // the band's foot shows first

    // Half-way the lower part of the layer shows at the top of the screen, the green band
    // below the red.
    double previous = root->y();
    while (root->y() < -HEIGHT / 2) {
        runtime.stepFrame();
        ASSERT_GT(root->y(), previous) << "it moves down every frame";
        previous = root->y();
    }
    keep("layer-open-half-way.png");
    const int halfWay = static_cast<int>(root->y());
    ASSERT_EQ(halfWay, root->y()) << "a whole row, so that every pixel is either side";
    ASSERT_LT(halfWay, 0);
    expectLayerAt(halfWay, "half-way");

    runtime.stepFrames(10);
    keep("layer-open-arrived.png");
    EXPECT_DOUBLE_EQ(root->y(), 0);
    expectLayerAt(0, "arrived");
}

} // namespace
