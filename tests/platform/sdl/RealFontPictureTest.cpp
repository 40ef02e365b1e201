// The data set's own fonts drawn through the software renderer, compared with the picture they
// drew when it was last looked at and approved. A change of the fonts, the layout or the
// renderer that moves glyphs shows here; when the change is meant, write the picture again
// (see writeExpectedPicture) and look at it before committing it.

#include "display/BitmapFont.h"
#include "display/FontRegistry.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "platform/sdl/SdlTextureDecoder.h"
#include "support/FileContents.h"
#include "support/PixelCompare.h"
#include "support/TestRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

using namespace display;

namespace {

const std::filesystem::path ASSETS = ZIBBO_ASSETS_DIR;
const std::filesystem::path EXPECTED =
    std::filesystem::path(ZIBBO_TEST_PICTURES_DIR) / "real-fonts.png";
constexpr int WIDTH = 640;
constexpr int HEIGHT = 270;
// Per channel: what another build of the same renderer may round differently.
constexpr int TOLERANCE = 4;

// Set to write the picture this run draws as the expected one instead of comparing.
bool writeExpectedPicture() {
    return std::getenv("ZIBBO_WRITE_EXPECTED_PICTURES") != nullptr;
}

class RealFontPictureTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        screen = platform::SdlOffscreenDisplay::create(WIDTH, HEIGHT, error);
        ASSERT_NE(screen, nullptr) << error;
        for (const char* face : {"word", "media"}) {
            const std::filesystem::path folder = ASSETS / "ZZZ" / "font" / face;
            const auto page = platform::SdlTextureDecoder::decodeNow(
                fileContents(folder / (std::string(face) + ".png")), error);
            ASSERT_NE(page, nullptr) << error;
            auto font = BitmapFont::create(Texture::fromSource(screen->gpu().createTexture(*page)),
                                           fileContents(folder / (std::string(face) + ".fnt")));
            ASSERT_NE(font, nullptr) << face;
            FontRegistry::registerFont(font);
        }
    }
    void TearDown() override {
        FontRegistry::unregisterFont("word");
        FontRegistry::unregisterFont("media");
    }

    void write(double x, double y, double width, double height, const std::string& text,
               const std::string& font, double size, std::uint32_t colour) {
        auto field = std::make_shared<TextField>(width, height, text, font, size, colour);
        field->setHorizontalAlign(HorizontalAlign::Left);
        field->setX(x);
        field->setY(y);
        root->addChild(field);
    }

    TestRuntime runtime;
    std::unique_ptr<platform::SdlOffscreenDisplay> screen;
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
};

TEST_F(RealFontPictureTest, TheFontsDrawAsTheApprovedPicture) {
    // At their own sizes and scaled down, with the accents and the tints the screen uses.
    write(10, 0, 620, 150, "quest", "word", 0, 0xFFFFFF);
    write(420, 30, 210, 100, "wave", "word", 90, 0xFFE9A0);
    write(10, 150, 620, 60, "cinéma à l'été, ça", "word", 50, 0xFFD040);
    write(10, 205, 450, 60, "PICTURE BOOK", "media", 0, 0xFFFFFF);
    write(495, 215, 140, 50, "ÉCRAN", "media", 36, 0xA0E0FF);
    screen->gpu().drawTree(*root);

    if (writeExpectedPicture()) {
        ASSERT_TRUE(screen->savePng(EXPECTED.string()));
        GTEST_SKIP() << "wrote " << EXPECTED << ": look at it before committing it";
    }
    std::string error;
    const auto expected = platform::SdlTextureDecoder::decodeNow(fileContents(EXPECTED), error);
    ASSERT_NE(expected, nullptr) << EXPECTED << ": " << error;
    ASSERT_EQ(expected->width, WIDTH);
    ASSERT_EQ(expected->height, HEIGHT);

    long differing = 0;
    std::ostringstream first;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const std::uint32_t actual = screen->pixel(x, y);
            const std::uint32_t wanted = expected->pixel(x, y);
            if (!channelsNear(actual, wanted, TOLERANCE) && differing++ == 0) {
                first << std::hex << "first at (" << std::dec << x << ", " << y << "): 0x"
                      << std::hex << actual << ", expected 0x" << wanted;
            }
        }
    }
    if (differing > 0) {
        const std::string actualPath = testing::TempDir() + "real-fonts-actual.png";
        screen->savePng(actualPath);
        ADD_FAILURE() << differing << " pixels differ from " << EXPECTED << ", " << first.str()
                      << "\nthis run drew " << actualPath
                      << "; if the change is meant, run again with ZIBBO_WRITE_EXPECTED_PICTURES=1";
    }
}

} // namespace
