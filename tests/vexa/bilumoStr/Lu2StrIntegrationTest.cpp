/*
 * Feeds lists of textures and fonts to Lu2StrIntegration and checks which records then stand in
 * Lu2StrBitmap and which calls were made. defineTexture() works on a list already converted and
 * completes before it returns, while loadTexture() and loadFont() first read an XML file, so their
 * results show after runtime.settleLoads(). Two static prefixes take part: LuXML::pathInit goes
 * before the path of the list file, LuImage::pathInit before the paths of the pictures. The later
 * tests use the real lists of the assets folder, so a change to those files can fail here too.
 */
#include "vexa/bilumoStr/Lu2StrIntegration.h"

#include "display/FontRegistry.h"
#include "support/FileContents.h"
#include "vexa/bilumoStr/Lu2StrText.h"
#include "vexa/bilumoStr/TextureRegistryFixture.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/media/LuImage.h"
#include "vexa/lumo/media/LuXML.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A converted texture element: attributes under "param", text under "contain".
DynValue textureElement(const DynValue& path, const DynValue& contain = 0) {
    DynValue element = DynValue::bag({{"contain", contain}});
    // An undefined path leaves out "param" altogether, which is how an element looks that has no
    // attributes and names its file by its text.
    if (!path.isUndefined()) {
        element.asBag().set("param", DynValue::bag({{"path", path}}));
    }
    return element;
}

// Uses EXPECT because GoogleTest's ASSERT macros return without a value and cannot stand in a
// function that returns a string.
std::string readAsset(const std::string& relative) {
    const std::filesystem::path path = std::filesystem::path(ZIBBO_ASSETS_DIR) / relative;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << relative;
    return fileContents(path);
}

class Lu2StrIntegrationTest : public TextureRegistryFixture {
protected:
    // Gives the runtime the data file `relative` of assets/ under the same path.
    void addAsset(const std::string& relative) { runtime.addFile(relative, readAsset(relative)); }

    // Asks the group directly, which answers null for an unknown name. Lu2StrBitmap::getTexture()
    // would make a report and return the fallback, hiding the fact that nothing was registered.
    static std::string pathOf(const std::string& name, const std::string& group) {
        auto found = Lu2StrBitmap::getGroup(group);
        auto record = found ? found->getTexture(name) : nullptr;
        return record ? record->path() : "(none)";
    }
};

// A path is joined from three parts: "ZZZ/" + "image/" + "background.png". A group without folder
// leaves out the middle one, which gives "ZZZ/logo.png".
TEST_F(Lu2StrIntegrationTest, RegistersEveryTextureUnderThePrefixAndFolderThenCompletes) {
    const std::string withFolder = freshGroup("UI");
    const std::string withoutFolder = freshGroup("loose");
    DynValue first = DynValue::bag({{"param", DynValue::bag({{"folder", "image/"}, {"smooth", 1}})},
                                    {"background", textureElement("background.png")},
                                    {"byText", textureElement({}, "fromText.png")}});
    DynValue second = DynValue::bag({{"logo", textureElement("logo.png")}});
    DynValue list = DynValue::bag(
        {{"param", DynValue::bag({{"version", 2}})}, {withFolder, first}, {withoutFolder, second}});
    LuImage::pathInit = "ZZZ/";
    // Set inside the complete call by looking for the other group, the last entry of the list, to
    // show that registering was over before the caller was told.
    bool registeredFirst = false;
    Lu2StrIntegration::defineTexture(
        list, DynValue::bag({{"callDataComplete", DynValue(makeFunction([&] {
                                  calls.push_back("complete");
                                  registeredFirst =
                                      Lu2StrBitmap::getGroup(withoutFolder) != nullptr;
                              }))}}));
    // No settleLoads() comes before this: defineTexture() makes the call before it returns.
    EXPECT_EQ(calls, (Lines{"complete"}));
    EXPECT_TRUE(registeredFirst);
    EXPECT_EQ(pathOf("background", withFolder), "ZZZ/image/background.png");
    EXPECT_EQ(Lu2StrBitmap::getTexture("background", withFolder)->id(), "background_" + withFolder);
    EXPECT_EQ(pathOf("byText", withFolder), "ZZZ/image/fromText.png");
    EXPECT_EQ(pathOf("logo", withoutFolder), "ZZZ/logo.png");
    // Two records, though the group has three entries: "param" carries its settings and is passed
    // over.
    EXPECT_EQ(Lu2StrBitmap::getGroup(withFolder)->listTexture().size(), 2u);
    // The conversion's own keys are neither groups nor textures.
    EXPECT_EQ(Lu2StrBitmap::getGroup(withFolder)->getTexture("param"), nullptr);
    EXPECT_EQ(Lu2StrBitmap::getGroup(withFolder)->getTexture("contain"), nullptr);
    EXPECT_EQ(Lu2StrBitmap::getGroup("param"), nullptr);
    EXPECT_TRUE(runtime.pendingReads().empty()); // registering loads nothing
}

// The attribute counts by its value and not by its presence: 1 switches the mark on, 0 and a
// missing attribute leave it off.
TEST_F(Lu2StrIntegrationTest, OnFirstUseMarksAPictureDecodedWhenFirstShown) {
    const std::string group = "onFirstUse";
    DynValue lit = textureElement("lit.png");
    // Changes the bag that the element itself holds, so the attribute is seen when the element is
    // put into the list below.
    lit.get("param").asBag().set("onFirstUse", 1);
    DynValue off = textureElement("off.png");
    off.get("param").asBag().set("onFirstUse", 0);
    Lu2StrIntegration::defineTexture(DynValue::bag(
        {{group,
          DynValue::bag({{"lit", lit}, {"off", off}, {"plain", textureElement("p.png")}})}}));
    EXPECT_TRUE(Lu2StrBitmap::getTexture("lit", group)->decodesOnFirstUse());
    EXPECT_FALSE(Lu2StrBitmap::getTexture("off", group)->decodesOnFirstUse());
    EXPECT_FALSE(Lu2StrBitmap::getTexture("plain", group)->decodesOnFirstUse());
}

// An undefined value and a plain string are both accepted as lists with nothing in them, so a
// chain waiting for the complete call goes on. The second call also shows that the options may be
// left out.
TEST_F(Lu2StrIntegrationTest, DefiningSomethingThatIsNoListRegistersNothingAndStillCompletes) {
    Lu2StrIntegration::defineTexture(DynValue(),
                                     DynValue::bag({{"callDataComplete", noting("complete")}}));
    Lu2StrIntegration::defineTexture(DynValue("image.xml"));
    EXPECT_EQ(calls, (Lines{"complete"}));
}

// Two lists with different content stand under the same relative path, with and without "ZZZ/".
// The textures registered tell which of them was read.
TEST_F(Lu2StrIntegrationTest, ReadsAListFileWithTranstypeAndPassesItsReadCallsThrough) {
    const std::string group = freshGroup();
    // Covers the three ways a file is named: by the path attribute, by the element's text, and by
    // a value that looks like a number.
    runtime.addFile("data/list.xml", "<IMAGE><" + group +
                                         " folder=\"pics/\" smooth=\"1\"><a path=\"a.png\"/>"
                                         "<b>b.png</b><n path=\"12\"/></" +
                                         group + "></IMAGE>");
    LuXML::pathInit = "ZZZ/";
    runtime.addFile("ZZZ/data/list.xml",
                    "<IMAGE><" + group + "><z path=\"z.png\"/></" + group + "></IMAGE>");
    Lu2StrIntegration::loadTexture("data/list.xml",
                                   DynValue::bag({{"callDataProgress", noting("progress")},
                                                  {"callDataError", noting("error")},
                                                  {"callDataComplete", noting("complete")}}));
    EXPECT_EQ(runtime.pendingReads(), (Lines{"ZZZ/data/list.xml"}));
    runtime.settleLoads();
    EXPECT_EQ(calls, (Lines{"progress 100", "complete"}));
    // The prefix for lists stays off the pictures: the path is "z.png" and not "ZZZ/z.png".
    EXPECT_EQ(pathOf("z", group), "z.png");

    // With an empty prefix the same call now reads the other list, whose folder "pics/" shows in
    // the paths below.
    LuXML::pathInit = "";
    calls.clear();
    Lu2StrIntegration::loadTexture("data/list.xml",
                                   DynValue::bag({{"callDataComplete", noting("complete")}}));
    runtime.settleLoads();
    EXPECT_EQ(calls, (Lines{"complete"}));
    EXPECT_EQ(pathOf("a", group), "pics/a.png");
    EXPECT_EQ(pathOf("b", group), "pics/b.png");
    EXPECT_EQ(pathOf("n", group), "pics/12"); // converted to a number, registered by its text
}

// The error call and the complete call exclude each other, so a caller that must go on in either
// case has to give both.
TEST_F(Lu2StrIntegrationTest, AListThatCannotBeReadCallsTheErrorCallAndNeverCompletes) {
    Lu2StrIntegration::loadTexture("data/missing.xml",
                                   DynValue::bag({{"callDataError", noting("error")},
                                                  {"callDataComplete", noting("complete")}}));
    runtime.settleLoads();
    EXPECT_EQ(calls, (Lines{"error"}));
    EXPECT_TRUE(runtime.logContains("Impossible de charger le XML au lien : data/missing.xml"));
}

// The file does arrive, so the error call for reading is not made either. The log alone tells of
// the broken content, and a caller waiting for one of the two calls gets neither.
TEST_F(Lu2StrIntegrationTest, AListThatIsNotXmlIsReportedAndNeverCompletes) {
    runtime.addFile("data/broken.xml", "<IMAGE><UI>");
    Lu2StrIntegration::loadTexture("data/broken.xml",
                                   DynValue::bag({{"callDataError", noting("error")},
                                                  {"callDataComplete", noting("complete")}}));
    runtime.settleLoads();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(runtime.logContains("Erreur dans la fonction loadCompleteXML() de LuXML"));
}

// Names and files are paired by index, and the pictures are 10, 11 and 12 wide, so each width
// proves that a record got its own file.
TEST_F(Lu2StrIntegrationTest, TheFrameworkImageListLoadsGroupGlobalAsTheStartUpDoesIt) {
    addAsset("global/data/imageStr.xml");
    const Lines names{"not_found", "loading_image", "loading_bar"};
    const Lines files{"image_not_found.png", "loading_image.png", "loading_bar.png"};
    for (std::size_t index = 0; index < files.size(); ++index) {
        addPicture("global/image/" + files[index], 10 + static_cast<int>(index), 4);
    }
    // The start-up's chain: list read and registered, then group "global" loaded.
    auto loadGroup = makeFunction(
        [](DynValue group, DynValue param) { Lu2StrBitmap::load(group.text(), param); });
    // Binds the group's name and the options to the function in advance, so it can be handed over
    // as a complete call that needs no arguments. The load then starts after the list is
    // registered; before that the group would be missing and load() would just report it.
    const DynValue loadGlobal = DynValue(LuFunction::create(
        DynValue(loadGroup),
        DynValue::list({"global", DynValue::bag({{"callComplete", noting("gpuImage")}})})));
    Lu2StrIntegration::loadTexture("global/data/imageStr.xml",
                                   DynValue::bag({{"callDataComplete", loadGlobal}}));
    // One call carries the whole chain: the list arrives, its complete call starts the load, and
    // the pictures asked for by that load arrive as well.
    runtime.settleLoads();
    EXPECT_EQ(calls, (Lines{"gpuImage"}));
    for (std::size_t index = 0; index < names.size(); ++index) {
        auto record = Lu2StrBitmap::getTexture(names[index], "global");
        EXPECT_EQ(record->path(), "global/image/" + files[index]);
        EXPECT_EQ(record->id(), names[index] + "_global");
        ASSERT_NE(record->texture(), nullptr) << names[index];
        EXPECT_DOUBLE_EQ(record->texture()->width(), 10 + static_cast<double>(index));
    }
    EXPECT_EQ(reportCount(), 0);

    // The fallback now stands in for any missing texture.
    auto image = Lu2StrBitmap::getImage("nothing", freshGroup());
    EXPECT_EQ(image->texture(), Lu2StrBitmap::getTexture("not_found", "global")->texture());
    // "global" is a fixed name and not a fresh one. Left loaded in the registry, the group would
    // ignore a further load().
    Lu2StrBitmap::unload("global");
}

// Both prefixes are needed: one finds the list under "ZZZ/", the other puts the same root before
// each picture it names.
TEST_F(Lu2StrIntegrationTest, TheApplicationImageListRegistersItsPicturesUnderTheDataRoot) {
    addAsset("ZZZ/data/image.xml");
    LuXML::pathInit = "ZZZ/";
    LuImage::pathInit = "ZZZ/";
    Lu2StrIntegration::loadTexture("data/image.xml",
                                   DynValue::bag({{"callDataComplete", noting("complete")}}));
    runtime.settleLoads();
    EXPECT_EQ(calls, (Lines{"complete"}));
    EXPECT_EQ(pathOf("background", "UI"), "ZZZ/image/background.png");
    EXPECT_EQ(Lu2StrBitmap::getTexture("background", "UI")->id(), "background_UI");
    const Lines scene{"author_en",       "author_fr",      "backMedia",       "backWord",
                      "buttonDirection", "buttonFacebook", "buttonRoll_down", "buttonRoll_up",
                      "buttonTwitter",   "buttonBluesky",  "buttonMastodon",  "title",
                      "wordMove_en",     "wordMove_fr"};
    for (const std::string& name : scene) {
        EXPECT_EQ(pathOf(name, "scene"), "ZZZ/image/" + name + ".png");
        // Registering reads no picture, so a file missing from the assets would go unnoticed
        // without this look at the disk.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ZIBBO_ASSETS_DIR) / "ZZZ/image" /
                                            (name + ".png")))
            << name;
    }
    EXPECT_EQ(reportCount(), 0);
}

// Loading a font list completes but registers no textures. A font is made in two steps: its page
// is loaded as a texture, then its description is added on top of that texture.
TEST_F(Lu2StrIntegrationTest, TheFontListDefinesNoTextureAndTheRealFontsRegisterByTheirFaces) {
    addAsset("ZZZ/data/font.xml");
    LuXML::pathInit = "ZZZ/";
    const std::string fonts = freshGroup("font");
    Lu2StrIntegration::loadFont("data/font.xml",
                                DynValue::bag({{"callDataComplete", noting("complete")}}));
    runtime.settleLoads();
    EXPECT_EQ(calls, (Lines{"complete"}));
    EXPECT_EQ(Lu2StrBitmap::getGroup("media"), nullptr); // a font list names no texture
    EXPECT_EQ(Lu2StrBitmap::getGroup("word"), nullptr);

    // The application core's way: the pages as textures of one group, then the descriptions.
    struct Font {
        std::string name;
        int width;
        int height;
        std::u32string shown; // of the case the screen shows it in
    };
    const std::vector<Font> realFonts{Font{"media", 512, 462, U" .AEZ\u00C9"},
                                      Font{"word", 1024, 1002, U" .aez\u00E9"}};
    for (const Font& font : realFonts) {
        const std::string page = "ZZZ/font/" + font.name + "/" + font.name + ".png";
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ZIBBO_ASSETS_DIR) / page));
        // The picture needs the size of the real page, because the glyph areas in the description
        // have to lie inside it.
        addPicture(page, font.width, font.height);
        Lu2StrBitmap::add(font.name, fonts, page);
    }
    // The pages have to be loaded before the descriptions are added, since addBitmapFont() is
    // handed the record's texture, which is null until then.
    Lu2StrBitmap::load(fonts);
    runtime.settleLoads();
    for (const Font& real : realFonts) {
        const std::string& name = real.name;
        const std::string fnt = "ZZZ/font/" + name + "/" + name + ".fnt";
        auto font = Lu2StrText::addBitmapFont(Lu2StrBitmap::getTexture(name, fonts)->texture(),
                                              DynValue(readAsset(fnt)));
        ASSERT_NE(font, nullptr) << name;
        // The font is found under the face named in its description, which therefore has to match
        // the name used for the folder and the file.
        EXPECT_EQ(display::FontRegistry::find(name), font);
        for (char32_t code : real.shown) {
            EXPECT_NE(font->glyph(code), nullptr) << name << " " << static_cast<unsigned>(code);
        }
        // The font registry is static as well, so each font is taken out again and does not stay
        // for later tests.
        display::FontRegistry::unregisterFont(name);
    }
    EXPECT_EQ(reportCount(), 0); // every glyph lies inside its page
}

} // namespace
