#include "platform/sdl/SdlOffscreenDisplay.h"

#include "display/BitmapFont.h"
#include "display/FontRegistry.h"
#include "display/Image.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "display/TextureService.h"
#include "support/FontDescription.h"
#include "support/TestRuntime.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace display;

namespace {

constexpr std::uint32_t BLACK = 0x000000FF;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;
constexpr std::uint32_t RED = 0xFF0000FF;

// Each channel within `tolerance` of the expected one.
testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>(actual >> shift & 0xFF);
        const int e = static_cast<int>(expected >> shift & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return testing::AssertionFailure()
                   << std::hex << "pixel 0x" << actual << ", expected 0x" << expected;
        }
    }
    return testing::AssertionSuccess();
}

class SdlOffscreenDisplayTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        screen = platform::SdlOffscreenDisplay::create(100, 80, error);
        ASSERT_NE(screen, nullptr) << error;
    }

    std::shared_ptr<Texture> picture(int width, int height, std::uint32_t rgba) {
        return Texture::fromSource(screen->gpu().createTexture(PixelBuffer(width, height, rgba)));
    }

    std::shared_ptr<Image> imageAt(std::shared_ptr<Texture> texture, double x, double y) {
        auto image = std::make_shared<Image>(std::move(texture));
        image->setX(x);
        image->setY(y);
        root->addChild(image);
        return image;
    }

    TestRuntime runtime;
    std::unique_ptr<platform::SdlOffscreenDisplay> screen;
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
};

TEST_F(SdlOffscreenDisplayTest, DrawsPicturesTintsClipsAndBlending) {
    imageAt(picture(20, 20, RED), 10, 10);
    auto tinted = imageAt(picture(10, 10, WHITE), 40, 10);
    tinted->setColor(0x0000FF);
    tinted->setScaleX(2);
    tinted->setScaleY(2);
    auto quad = std::make_shared<Quad>(10, 10, 0x00FF00);
    quad->setX(70);
    quad->setY(10);
    root->addChild(quad);
    imageAt(picture(10, 10, WHITE), 10, 40)->setAlpha(0.5);
    imageAt(picture(10, 10, 0xFFFFFF80), 70, 40); // half-transparent pixels

    // "AVAV" from x 31 in a text area clipped at x 42: the first "A" and part of the "V".
    FontRegistry::registerFont(
        BitmapFont::create(picture(64, 32, WHITE), fontDescription("screen")));
    auto area = std::make_shared<Sprite>();
    area->setX(30);
    area->setY(45);
    area->setClipRect(Rectangle{0, 0, 12, 20});
    auto text = std::make_shared<TextField>(12, 20, "AVAV", "screen");
    text->setHorizontalAlign(HorizontalAlign::Left);
    text->setVerticalAlign(VerticalAlign::Top);
    area->addChild(text);
    root->addChild(area);

    screen->gpu().drawTree(*root);
    EXPECT_TRUE(near(screen->pixel(20, 20), RED));
    EXPECT_TRUE(near(screen->pixel(5, 5), BLACK));
    EXPECT_TRUE(near(screen->pixel(55, 25), 0x0000FFFF));
    EXPECT_TRUE(near(screen->pixel(62, 25), BLACK));
    EXPECT_TRUE(near(screen->pixel(75, 15), 0x00FF00FF));
    EXPECT_TRUE(near(screen->pixel(15, 45), 0x808080FF));
    EXPECT_TRUE(near(screen->pixel(75, 45), 0x808080FF));
    EXPECT_TRUE(near(screen->pixel(35, 50), WHITE));
    EXPECT_TRUE(near(screen->pixel(41, 50), WHITE));
    EXPECT_TRUE(near(screen->pixel(44, 50), BLACK));
    EXPECT_TRUE(near(screen->pixel(52, 50), BLACK));
    FontRegistry::unregisterFont("screen");
}

TEST_F(SdlOffscreenDisplayTest, ARotatedAndPivotedPictureTurnsAroundItsPivot) {
    auto image = imageAt(picture(40, 10, RED), 50, 40);
    image->setPivotX(20);
    image->setPivotY(5);
    image->setRotation(90); // now 10 wide and 40 high around (50, 40)
    screen->gpu().drawTree(*root);
    EXPECT_TRUE(near(screen->pixel(50, 25), RED));
    EXPECT_TRUE(near(screen->pixel(50, 55), RED));
    EXPECT_TRUE(near(screen->pixel(65, 40), BLACK));
}

class DecodeTest : public SdlOffscreenDisplayTest {
protected:
    std::string pngOfTheScreen() {
        const std::string path = testing::TempDir() + "/zibbo-offscreen.png";
        EXPECT_TRUE(screen->savePng(path));
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
};

TEST_F(DecodeTest, PicturesAreDecodedOffTheMainThreadAndDeliveredLater) {
    imageAt(picture(100, 80, RED), 0, 0);
    screen->gpu().drawTree(*root);
    std::shared_ptr<PixelBuffer> decoded;
    std::string brokenError;
    bool delivered = false;
    screen->gpu().decodePicture(pngOfTheScreen(),
                                [&](std::shared_ptr<PixelBuffer> pixels, std::string) {
                                    decoded = pixels;
                                    delivered = true;
                                });
    screen->gpu().decodePicture("not a picture",
                                [&](std::shared_ptr<PixelBuffer> pixels, std::string error) {
                                    EXPECT_EQ(pixels, nullptr);
                                    brokenError = error;
                                });
    EXPECT_FALSE(delivered);
    screen->deliverDecoded();
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width, 100);
    EXPECT_EQ(decoded->pixel(50, 40), RED);
    EXPECT_FALSE(brokenError.empty());
}

TEST_F(DecodeTest, LoadedTexturesComeBackAfterADeviceReset) {
    imageAt(picture(100, 80, RED), 0, 0);
    screen->gpu().drawTree(*root);
    runtime.addFile("red.png", pngOfTheScreen());
    root->removeChildren();

    auto service = std::make_shared<TextureService>(screen->gpu());
    service->enqueue("red.png", "red");
    double last = 0;
    service->loadQueue([&](double ratio) { last = ratio; });
    runtime.releaseAllReads();
    screen->deliverDecoded();
    ASSERT_EQ(last, 1);
    imageAt(service->getTexture("red"), 0, 0);
    screen->gpu().drawTree(*root);
    EXPECT_TRUE(near(screen->pixel(10, 10), RED));

    screen->resetDevice();
    screen->gpu().drawTree(*root);
    EXPECT_FALSE(near(screen->pixel(10, 10), RED)); // the pixels are gone until restored
    runtime.releaseAllReads();
    screen->deliverDecoded();
    screen->gpu().drawTree(*root);
    EXPECT_TRUE(near(screen->pixel(10, 10), RED));
}

} // namespace
