// The generated art that the loaders read: bitmap-font descriptions and their pages, and every
// picture the image lists name.

#include "platform/sdl/SdlOffscreenDisplay.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path ASSETS = ZIBBO_ASSETS_DIR;

struct PngSize {
    bool valid = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

std::uint32_t bigEndian(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// Reads the signature and the header chunk, which every PNG starts with.
PngSize readPngSize(const std::filesystem::path& path) {
    static constexpr std::array<unsigned char, 8> SIGNATURE{0x89, 'P',  'N',  'G',
                                                            '\r', '\n', 0x1A, '\n'};
    std::array<unsigned char, 24> head{};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(head.data()), head.size());
    if (file.gcount() != static_cast<std::streamsize>(head.size()) ||
        !std::equal(SIGNATURE.begin(), SIGNATURE.end(), head.begin()) ||
        std::string(head.begin() + 12, head.begin() + 16) != "IHDR") {
        return {};
    }
    return {true, bigEndian(&head[16]), bigEndian(&head[20])};
}

// What the screen writes with either font: lower-case words, upper-case media, the
// placeholder "...", and the French accented letters in both cases.
std::set<unsigned> requiredGlyphs() {
    std::set<unsigned> codes{' ', '-', '.', '\''};
    for (unsigned c = 'a'; c <= 'z'; ++c) {
        codes.insert(c);
        codes.insert(c - 'a' + 'A');
    }
    for (unsigned c : {0xE0u, 0xE2u, 0xE7u, 0xE8u, 0xE9u, 0xEAu, 0xEBu, 0xEEu, 0xEFu, 0xF4u, 0xF9u,
                       0xFBu, 0xFCu}) {
        codes.insert(c);
        codes.insert(c - 0x20);
    }
    return codes;
}

class FontFilesTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        folder = ASSETS / "ZZZ" / "font" / GetParam();
        const auto loaded = document.load_file((folder / (GetParam() + ".fnt")).c_str());
        ASSERT_TRUE(loaded) << loaded.description();
        font = document.child("font");
        ASSERT_TRUE(font);
    }

    std::filesystem::path folder;
    pugi::xml_document document;
    pugi::xml_node font;
};

TEST_P(FontFilesTest, DeclaresTheFaceTheScreenAsksFor) {
    EXPECT_EQ(std::string(font.child("info").attribute("face").value()), GetParam());
    EXPECT_GT(font.child("info").attribute("size").as_int(), 0);
}

TEST_P(FontFilesTest, HasOnePageWhosePictureMatchesTheDeclaredSize) {
    const auto common = font.child("common");
    EXPECT_EQ(common.attribute("pages").as_int(), 1);
    EXPECT_GT(common.attribute("lineHeight").as_int(), 0);
    EXPECT_GT(common.attribute("base").as_int(), 0);
    const auto page = font.child("pages").child("page");
    EXPECT_EQ(page.attribute("id").as_int(-1), 0);
    const PngSize size = readPngSize(folder / page.attribute("file").value());
    ASSERT_TRUE(size.valid) << page.attribute("file").value();
    EXPECT_EQ(size.width, common.attribute("scaleW").as_uint());
    EXPECT_EQ(size.height, common.attribute("scaleH").as_uint());
}

TEST_P(FontFilesTest, HoldsEveryGlyphTheTextsNeedInsideThePage) {
    const auto common = font.child("common");
    const unsigned pageWidth = common.attribute("scaleW").as_uint();
    const unsigned pageHeight = common.attribute("scaleH").as_uint();
    std::set<unsigned> present;
    for (const auto glyph : font.child("chars").children("char")) {
        const unsigned id = glyph.attribute("id").as_uint();
        present.insert(id);
        const unsigned x = glyph.attribute("x").as_uint();
        const unsigned y = glyph.attribute("y").as_uint();
        EXPECT_LE(x + glyph.attribute("width").as_uint(), pageWidth) << "glyph " << id;
        EXPECT_LE(y + glyph.attribute("height").as_uint(), pageHeight) << "glyph " << id;
        EXPECT_GT(glyph.attribute("xadvance").as_int(), 0) << "glyph " << id;
    }
    EXPECT_EQ(present.size(), font.child("chars").attribute("count").as_uint());
    for (const unsigned code : requiredGlyphs()) {
        EXPECT_TRUE(present.count(code)) << "missing glyph U+" << std::hex << code;
    }
}

// Every glyph that has ink (all but the space) has a rectangle, and the page shows both ink and
// clear pixels in it: a blank page, a page of one colour or a rectangle that misses its glyph
// would draw no letter on the screen.
TEST_P(FontFilesTest, EveryVisibleGlyphHasInkAndClearPixelsInItsRectangle) {
    std::string error;
    const auto display = platform::SdlOffscreenDisplay::create(8, 8, error);
    ASSERT_TRUE(display) << error;
    std::ifstream file(folder / (GetParam() + ".png"), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::shared_ptr<display::PixelBuffer> page;
    display->gpu().decodePicture(bytes.str(), [&](std::shared_ptr<display::PixelBuffer> pixels,
                                                  std::string) { page = pixels; });
    display->deliverDecoded();
    ASSERT_TRUE(page);
    for (const auto glyph : font.child("chars").children("char")) {
        const unsigned id = glyph.attribute("id").as_uint();
        if (id == ' ' || id == 0xA0) {
            continue;
        }
        const int x = glyph.attribute("x").as_int();
        const int y = glyph.attribute("y").as_int();
        const int width = glyph.attribute("width").as_int();
        const int height = glyph.attribute("height").as_int();
        ASSERT_GT(width * height, 0) << "empty rectangle for glyph " << id;
        ASSERT_LE(x + width, page->width) << "glyph " << id;
        ASSERT_LE(y + height, page->height) << "glyph " << id;
        bool ink = false;
        bool clear = false;
        for (int py = y; py < y + height && !(ink && clear); ++py) {
            for (int px = x; px < x + width && !(ink && clear); ++px) {
                const std::uint32_t alpha = page->pixel(px, py) & 0xFF;
                ink = ink || alpha > 0x80;
                clear = clear || alpha < 0x20;
            }
        }
        EXPECT_TRUE(ink) << "no ink in the rectangle of glyph " << id;
        EXPECT_TRUE(clear) << "no clear pixel in the rectangle of glyph " << id;
    }
}

TEST_P(FontFilesTest, KernsOnlyGlyphsItHas) {
    std::set<unsigned> present;
    for (const auto glyph : font.child("chars").children("char")) {
        present.insert(glyph.attribute("id").as_uint());
    }
    const auto kernings = font.child("kernings");
    std::size_t pairs = 0;
    for (const auto pair : kernings.children("kerning")) {
        ++pairs;
        EXPECT_TRUE(present.count(pair.attribute("first").as_uint()));
        EXPECT_TRUE(present.count(pair.attribute("second").as_uint()));
        EXPECT_NE(pair.attribute("amount").as_int(), 0);
    }
    EXPECT_GT(pairs, 0u);
    EXPECT_EQ(pairs, kernings.attribute("count").as_uint());
}

INSTANTIATE_TEST_SUITE_P(Faces, FontFilesTest, testing::Values("word", "media"));

class PictureFileTest : public testing::TestWithParam<std::string> {};

TEST_P(PictureFileTest, ExistsAsAPng) {
    const PngSize size = readPngSize(ASSETS / GetParam());
    ASSERT_TRUE(size.valid) << GetParam();
    EXPECT_GT(size.width, 0u);
    EXPECT_GT(size.height, 0u);
}

std::vector<std::string> pictures() {
    std::vector<std::string> paths{"global/image/image_not_found.png",
                                   "global/image/loading_image.png",
                                   "global/image/loading_bar.png"};
    for (const char* name :
         {"background", "author_en", "author_fr", "backMedia", "backWord", "buttonDirection",
          "buttonFacebook", "buttonRoll_down", "buttonRoll_up", "buttonTwitter", "title",
          "wordMove1", "wordMove2", "wordMove3"}) {
        paths.push_back(std::string("ZZZ/image/") + name + ".png");
    }
    return paths;
}

INSTANTIATE_TEST_SUITE_P(DataSet, PictureFileTest, testing::ValuesIn(pictures()));

TEST(PictureFileTest, ScenePicturesShareTheTitlesScale) {
    // The screen scales every scene picture by the factor that fits the title to its width,
    // so the title is drawn as wide as the 1280-unit design and the background covers it.
    const PngSize title = readPngSize(ASSETS / "ZZZ/image/title.png");
    const PngSize background = readPngSize(ASSETS / "ZZZ/image/background.png");
    ASSERT_TRUE(title.valid && background.valid);
    EXPECT_EQ(title.width, 1280u);
    EXPECT_EQ(background.width, title.width);
    EXPECT_GE(background.height, 800u);
}

TEST(PictureFileTest, RollButtonSkinsHaveOneSize) {
    // The pressed skin replaces the released one in place.
    const PngSize up = readPngSize(ASSETS / "ZZZ/image/buttonRoll_up.png");
    const PngSize down = readPngSize(ASSETS / "ZZZ/image/buttonRoll_down.png");
    ASSERT_TRUE(up.valid && down.valid);
    EXPECT_EQ(up.width, down.width);
    EXPECT_EQ(up.height, down.height);
}

TEST(PictureFileTest, RejectsAFileThatIsNotAPng) {
    EXPECT_FALSE(readPngSize(ASSETS / "ZZZ/font/word/word.fnt").valid);
    EXPECT_FALSE(readPngSize(ASSETS / "no/such/picture.png").valid);
}

} // namespace
