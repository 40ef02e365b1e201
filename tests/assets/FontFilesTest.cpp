// The generated art that the loaders read: bitmap-font descriptions and their pages, and every
// picture the image lists name.

#include "assets/AssetFiles.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "support/FileContents.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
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

// The pixels of a PNG file, decoded as the program decodes its pictures.
std::shared_ptr<display::PixelBuffer> decodedPng(const std::filesystem::path& path) {
    std::string error;
    const auto display = platform::SdlOffscreenDisplay::create(8, 8, error);
    EXPECT_TRUE(display) << error;
    if (!display) {
        return nullptr;
    }
    std::shared_ptr<display::PixelBuffer> decoded;
    display->gpu().decodePicture(
        fileContents(path),
        [&](std::shared_ptr<display::PixelBuffer> pixels, std::string) { decoded = pixels; });
    display->deliverDecoded();
    EXPECT_TRUE(decoded) << path;
    return decoded;
}

// What the screen writes with each font: the words in lower case, the media in upper case, both
// with the French accented letters, and the placeholder "...".
std::set<unsigned> requiredGlyphs(const std::string& face) {
    const bool upperCase = face == "media";
    std::set<unsigned> codes{' ', '-', '.', '\''};
    for (unsigned c = 'a'; c <= 'z'; ++c) {
        codes.insert(upperCase ? c - 'a' + 'A' : c);
    }
    for (unsigned c : {0xE0u, 0xE2u, 0xE7u, 0xE8u, 0xE9u, 0xEAu, 0xEBu, 0xEEu, 0xEFu, 0xF4u, 0xF9u,
                       0xFBu, 0xFCu}) {
        codes.insert(upperCase ? c - 0x20 : c);
    }
    return codes;
}

class FontFilesTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        folder = ASSETS / "ZZZ" / "font" / GetParam();
        font = AssetFiles::root("ZZZ/font/" + GetParam() + "/" + GetParam() + ".fnt");
        ASSERT_TRUE(font);
        ASSERT_EQ(font.name(), "font");
    }

    // The entries named `name` of the description's list `list` (glyphs, kerning pairs).
    std::vector<LuXMLElement> entries(std::string_view list, std::string_view name) const {
        std::vector<LuXMLElement> found;
        for (const LuXMLElement& entry : font.child(list).children()) {
            if (entry.name() == name) {
                found.push_back(entry);
            }
        }
        return found;
    }
    std::vector<LuXMLElement> glyphs() const { return entries("chars", "char"); }

    std::filesystem::path folder;
    LuXMLElement font;
};

long integer(const LuXMLElement& element, std::string_view attribute, long absent = 0) {
    return AssetFiles::integer(element, attribute, absent);
}

TEST_P(FontFilesTest, DeclaresTheFaceTheScreenAsksFor) {
    EXPECT_EQ(font.child("info").attribute("face"), GetParam());
    EXPECT_GT(integer(font.child("info"), "size"), 0);
}

TEST_P(FontFilesTest, HasOnePageWhosePictureMatchesTheDeclaredSize) {
    const auto common = font.child("common");
    EXPECT_EQ(integer(common, "pages"), 1);
    EXPECT_GT(integer(common, "lineHeight"), 0);
    EXPECT_GT(integer(common, "base"), 0);
    const auto page = font.child("pages").child("page");
    EXPECT_EQ(integer(page, "id", -1), 0);
    const PngSize size = readPngSize(folder / page.attribute("file"));
    ASSERT_TRUE(size.valid) << page.attribute("file");
    EXPECT_EQ(static_cast<long>(size.width), integer(common, "scaleW"));
    EXPECT_EQ(static_cast<long>(size.height), integer(common, "scaleH"));
}

TEST_P(FontFilesTest, HoldsEveryGlyphTheTextsNeedInsideThePage) {
    const auto common = font.child("common");
    const long pageWidth = integer(common, "scaleW");
    const long pageHeight = integer(common, "scaleH");
    std::set<unsigned> present;
    for (const LuXMLElement& glyph : glyphs()) {
        const auto id = static_cast<unsigned>(integer(glyph, "id"));
        present.insert(id);
        EXPECT_LE(integer(glyph, "x") + integer(glyph, "width"), pageWidth) << "glyph " << id;
        EXPECT_LE(integer(glyph, "y") + integer(glyph, "height"), pageHeight) << "glyph " << id;
        EXPECT_GT(integer(glyph, "xadvance"), 0) << "glyph " << id;
    }
    EXPECT_EQ(static_cast<long>(present.size()), integer(font.child("chars"), "count"));
    for (const unsigned code : requiredGlyphs(GetParam())) {
        EXPECT_TRUE(present.count(code)) << "missing glyph U+" << std::hex << code;
    }
}

// Every glyph that has ink (all but the space) has a rectangle, and the page shows both ink and
// clear pixels in it: a blank page, a page of one colour or a rectangle that misses its glyph
// would draw no letter on the screen.
TEST_P(FontFilesTest, EveryVisibleGlyphHasInkAndClearPixelsInItsRectangle) {
    const auto page = decodedPng(folder / (GetParam() + ".png"));
    ASSERT_TRUE(page);
    for (const LuXMLElement& glyph : glyphs()) {
        const long id = integer(glyph, "id");
        if (id == ' ' || id == 0xA0) {
            continue;
        }
        const int x = static_cast<int>(integer(glyph, "x"));
        const int y = static_cast<int>(integer(glyph, "y"));
        const int width = static_cast<int>(integer(glyph, "width"));
        const int height = static_cast<int>(integer(glyph, "height"));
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

// The page is decoded whole into memory: it is no larger than its glyphs need, and holds no
// letters of the case its font is not shown in.
TEST_P(FontFilesTest, ThePageIsMostlyGlyphs) {
    const auto common = font.child("common");
    long glyphArea = 0;
    for (const LuXMLElement& glyph : glyphs()) {
        glyphArea += integer(glyph, "width") * integer(glyph, "height");
    }
    const long pageArea = integer(common, "scaleW") * integer(common, "scaleH");
    ASSERT_GT(pageArea, 0);
    EXPECT_GE(static_cast<double>(glyphArea) / static_cast<double>(pageArea), 0.85);
}

TEST_P(FontFilesTest, KernsOnlyGlyphsItHas) {
    std::set<long> present;
    for (const LuXMLElement& glyph : glyphs()) {
        present.insert(integer(glyph, "id"));
    }
    const std::vector<LuXMLElement> pairs = entries("kernings", "kerning");
    for (const LuXMLElement& pair : pairs) {
        EXPECT_TRUE(present.count(integer(pair, "first")));
        EXPECT_TRUE(present.count(integer(pair, "second")));
        EXPECT_NE(integer(pair, "amount"), 0);
    }
    EXPECT_FALSE(pairs.empty());
    EXPECT_EQ(static_cast<long>(pairs.size()), integer(font.child("kernings"), "count"));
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
          "buttonFacebook", "buttonRoll_down", "buttonRoll_up", "buttonTwitter", "buttonBluesky",
          "buttonMastodon", "title", "wordMove_en", "wordMove_fr"}) {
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

// During a roll the word's text container shows a reel strip in place of the word: it must read
// as letters of the word font racing past, so it is as long as a roll's travel (twice the panel,
// the strip repeating itself) and holds fully opaque letters at least as tall as the font's
// lower case.
TEST(PictureFileTest, MotionPicturesAreOpaqueLettersOfTheWordsSize) {
    const LuXMLElement font = AssetFiles::root("ZZZ/font/word/word.fnt");
    ASSERT_TRUE(font);
    long xHeight = 0;
    for (const LuXMLElement& glyph : font.child("chars").children()) {
        if (integer(glyph, "id") == 'x') {
            xHeight = integer(glyph, "height");
        }
    }
    ASSERT_GT(xHeight, 0) << "no glyph x in the word font";
    const long padding = 2; // transparent rows above and below each glyph's ink in its rectangle
    const long lowerCase = xHeight - 2 * padding;
    const PngSize panel = readPngSize(ASSETS / "ZZZ/image/backWord.png");
    for (const char* name : {"wordMove_en", "wordMove_fr"}) {
        const auto pixels = decodedPng(ASSETS / "ZZZ/image" / (std::string(name) + ".png"));
        ASSERT_TRUE(pixels) << name;
        EXPECT_EQ(pixels->width, 2 * static_cast<int>(panel.width)) << name;
        long opaqueRows = 0;
        for (int y = 0; y < pixels->height; ++y) {
            bool opaque = false;
            for (int px = 0; px < pixels->width && !opaque; ++px) {
                opaque = (pixels->pixel(px, y) & 0xFF) == 0xFF;
            }
            opaqueRows += opaque ? 1 : 0;
        }
        EXPECT_GE(opaqueRows, lowerCase) << name << ": its letters are faint or short";
    }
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
