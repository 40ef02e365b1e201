/*
 * Checks the data files as they are written, before any conversion: their declarations, root
 * elements, attribute values and language strings, and the files they name. The larger checks are
 * tables of plain rows, where each row becomes one test, a stream operator labels it in the output
 * and a single test body reads the file through AssetFiles. Rows with a location path go through
 * valueAt(), which finds the element with elementAt() and then reads or counts. The last part
 * takes the paths from AssetFiles::namedFiles() to the disk: a data file has to exist, while a
 * media file is examined only if it is there.
 */
#include "assets/AssetFiles.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string_view>

namespace {

// Returns at most `length` bytes from the start of a file. Binary mode keeps line ends as they are
// on Windows, which matters for signatures that contain them.
std::string fileStart(const std::string& relative, std::size_t length) {
    std::ifstream in(AssetFiles::path(relative), std::ios::binary);
    std::string start(length, '\0');
    in.read(start.data(), static_cast<std::streamsize>(length));
    // Cuts the buffer to what was really read: a 3-byte file asked for 8 gives 3 bytes, and a file
    // that cannot be opened gives an empty string. Otherwise the zero filling would be taken for
    // content.
    start.resize(static_cast<std::size_t>(in.gcount()));
    return start;
}

// ---- Every data file: its declaration and root element ------------------------------------

struct DataFileRoot {
    const char* path;
    const char* root;
};

// GoogleTest prints a parameter through this operator; without it, a failing row would be shown as
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const DataFileRoot& c) {
    return out << c.path;
}

class DataFileRootTest : public testing::TestWithParam<DataFileRoot> {};

TEST_P(DataFileRootTest, IsWellFormedUtf8UnderItsRootElement) {
    const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    // The declaration is compared on the raw bytes, as the element tree does not show it. It has
    // to open the file, so a byte order mark or a blank line before it fails here.
    EXPECT_EQ(fileStart(GetParam().path, declaration.size()), declaration);
    const LuXMLElement root = AssetFiles::root(GetParam().path);
    // root() reports a file that cannot be parsed only on its first call and then returns an empty
    // element, so each test that uses the element checks it for itself.
    ASSERT_TRUE(root) << GetParam().path;
    EXPECT_EQ(root.name(), GetParam().root);
}

// These rows are written by hand, not gathered from namedFiles(), so a new data file has its
// declaration and root element checked only once it gets a row here.
INSTANTIATE_TEST_SUITE_P(Files, DataFileRootTest,
                         testing::Values(DataFileRoot{"global/data/global.xml", "GLOBAL"},
                                         DataFileRoot{"global/data/value.xml", "VALUE"},
                                         DataFileRoot{"global/data/imageStr.xml", "IMAGE"},
                                         DataFileRoot{"ZZZ/data/global.xml", "GLOBAL"},
                                         DataFileRoot{"ZZZ/data/text.xml", "TEXT"},
                                         DataFileRoot{"ZZZ/data/texts/fr/text.xml", "TEXT"},
                                         DataFileRoot{"ZZZ/data/texts/en/text.xml", "TEXT"},
                                         DataFileRoot{"ZZZ/data/audio.xml", "AUDIO"},
                                         DataFileRoot{"ZZZ/data/image.xml", "IMAGE"},
                                         DataFileRoot{"ZZZ/data/value.xml", "DATA"},
                                         DataFileRoot{"ZZZ/data/anim.xml", "ANIM"},
                                         DataFileRoot{"ZZZ/data/font.xml", "IMAGE"},
                                         DataFileRoot{"ZZZ/data/build.xml", "BUILD"},
                                         DataFileRoot{"ZZZ/data/list.xml", "DATA"},
                                         DataFileRoot{"ZZZ/data/identity.xml", "IDENTITY"}));

// ---- The values the load chain depends on -------------------------------------------------

struct DataValue {
    const char* path;
    const char* query; // a location path, see valueAt
    // Counts are compared as text as well, so a count of three is written "3". An absent attribute
    // reads as empty text; a row that must tell whether an attribute is there asks with
    // count(/A/b/@name) instead.
    const char* expected;
};

// The element at the location path `steps` ("/ROOT/child/grandchild") from the document root,
// empty when there is none.
LuXMLElement elementAt(const LuXMLElement& root, std::string_view steps) {
    // Splits the path at its slashes, starting at 1 to pass over the leading one. "/GLOBAL/text"
    // has 12 characters: the first slash found is at 7, giving "GLOBAL", then the search from 8
    // finds none and ends at 12, giving "text". The names are views into `steps` and copy nothing.
    std::vector<std::string_view> names;
    for (std::size_t at = 1; at <= steps.size();) {
        // find() returns npos when no slash is left; taking the smaller of that and the size makes
        // the last name end with the text.
        const std::size_t end = std::min(steps.find('/', at), steps.size());
        names.push_back(steps.substr(at, end - at));
        at = end + 1;
    }
    // The path starts at the document, so its first name is that of the root element itself and
    // not of a child. An empty path has no names and finds nothing.
    if (names.empty() || root.name() != names.front()) {
        return {};
    }
    LuXMLElement element = root;
    // The walk stops at the first step that is not there, and the empty element it got is what is
    // returned.
    for (std::size_t i = 1; i < names.size() && element; ++i) {
        element = element.child(names[i]);
    }
    return element;
}

// The attributes are reached one after the other through next(), so counting them means walking
// the whole chain.
std::size_t attributeCount(const LuXMLElement& element) {
    std::size_t count = 0;
    for (LuXMLAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        ++count;
    }
    return count;
}

// What a query reads, as text: "/A/b/@name" the attribute's text (empty when absent);
// "count(/A/b/*)" the number of child elements, "count(/A/b/@*)" of attributes and
// "count(/A/b/@name)" 1 or 0 as the attribute is there or not.
std::string valueAt(const LuXMLElement& root, std::string_view query) {
    const bool counting = query.starts_with("count(") && query.ends_with(")");
    if (counting) {
        query = query.substr(6, query.size() - 7);
    }
    // The last slash parts the element from what is asked of it: "/GLOBAL/text/@type" becomes
    // "/GLOBAL/text" and "@type". A query therefore needs at least one slash.
    const std::size_t last = query.rfind('/');
    const LuXMLElement element = elementAt(root, query.substr(0, last));
    const std::string_view step = query.substr(last + 1);
    if (!element) {
        // A missing element counts as 0, just like an element with nothing to count. A row that
        // expects "0" does not prove that the element exists; for the sound "click", the row that
        // reads its path does.
        return counting ? "0" : "";
    }
    if (!counting) {
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a string. The reading goes on after a failure.
        EXPECT_TRUE(step.starts_with("@")) << query;
        return std::string(element.attribute(step.substr(1)));
    }
    if (step == "*") {
        return std::to_string(element.children().size());
    }
    // Has to come before the check for a single attribute, which would otherwise take "@*" as a
    // question about an attribute named "*".
    if (step == "@*") {
        return std::to_string(attributeCount(element));
    }
    EXPECT_TRUE(step.starts_with("@")) << query;
    return element.hasAttribute(step.substr(1)) ? "1" : "0";
}

// Many rows share one file, so the label needs the query as well to tell which of them failed.
std::ostream& operator<<(std::ostream& out, const DataValue& c) {
    return out << c.path << " " << c.query;
}

class DataValueTest : public testing::TestWithParam<DataValue> {};

TEST_P(DataValueTest, HoldsWhatItsReaderExpects) {
    // The many rows on one file cost a single parse, since root() hands out the element it has
    // stored.
    const LuXMLElement root = AssetFiles::root(GetParam().path);
    ASSERT_TRUE(root);
    EXPECT_EQ(valueAt(root, GetParam().query), GetParam().expected);
}

// The count rows and the named rows work together. For the pictures, three paths are checked by
// name and the count says there are three children, so an added picture fails the count until the
// table is brought up to date.
INSTANTIATE_TEST_SUITE_P(
    FrameworkFiles, DataValueTest,
    testing::Values(DataValue{"global/data/global.xml", "count(/GLOBAL/*)", "1"},
                    DataValue{"global/data/global.xml", "/GLOBAL/text/@type", "value"},
                    DataValue{"global/data/global.xml", "/GLOBAL/text/@path",
                              "global/data/value.xml"},
                    DataValue{"global/data/value.xml", "count(/VALUE/values/@*)", "3"},
                    DataValue{"global/data/value.xml", "count(/VALUE/values/@text)", "1"},
                    DataValue{"global/data/value.xml", "count(/VALUE/values/@numero)", "1"},
                    DataValue{"global/data/value.xml", "count(/VALUE/values/@list)", "1"},
                    DataValue{"global/data/imageStr.xml", "/IMAGE/global/@folder", "global/image/"},
                    DataValue{"global/data/imageStr.xml", "/IMAGE/global/@smooth", "1"},
                    DataValue{"global/data/imageStr.xml", "count(/IMAGE/global/*)", "3"},
                    DataValue{"global/data/imageStr.xml", "/IMAGE/global/not_found/@path",
                              "image_not_found.png"},
                    DataValue{"global/data/imageStr.xml", "/IMAGE/global/loading_image/@path",
                              "loading_image.png"},
                    DataValue{"global/data/imageStr.xml", "/IMAGE/global/loading_bar/@path",
                              "loading_bar.png"}));

// The values here are the texts as written, so the volume is "30" and the music loop "inf", with
// no number type involved. Paths are relative to the application's root, without the "ZZZ/" that
// namedFiles() puts in front. The scene group is only counted here, at 35 pictures; their paths
// are checked against their element names in a test of their own.
INSTANTIATE_TEST_SUITE_P(
    ApplicationIndexAndLists, DataValueTest,
    testing::Values(
        DataValue{"ZZZ/data/global.xml", "count(/GLOBAL/*)", "4"},
        DataValue{"ZZZ/data/global.xml", "/GLOBAL/text/@type", "text"},
        DataValue{"ZZZ/data/global.xml", "/GLOBAL/text/@path", "data/text.xml"},
        DataValue{"ZZZ/data/global.xml", "/GLOBAL/audio/@type", "audio"},
        DataValue{"ZZZ/data/global.xml", "/GLOBAL/audio/@path", "data/audio.xml"},
        DataValue{"ZZZ/data/global.xml", "/GLOBAL/image/@type", "image"},
        DataValue{"ZZZ/data/global.xml", "/GLOBAL/image/@path", "data/image.xml"},
        DataValue{"ZZZ/data/global.xml", "/GLOBAL/value/@type", "value"},
        DataValue{"ZZZ/data/global.xml", "/GLOBAL/value/@path", "data/value.xml"},
        DataValue{"ZZZ/data/text.xml", "/TEXT/texts/text/@folder", "data/texts/"},
        DataValue{"ZZZ/data/text.xml", "count(/TEXT/texts/text/*)", "2"},
        DataValue{"ZZZ/data/text.xml", "/TEXT/texts/text/fr/@path", "fr/text.xml"},
        DataValue{"ZZZ/data/text.xml", "/TEXT/texts/text/en/@path", "en/text.xml"},
        DataValue{"ZZZ/data/audio.xml", "/AUDIO/sound/@folder", "audio/sound/"},
        DataValue{"ZZZ/data/audio.xml", "count(/AUDIO/sound/*)", "4"},
        DataValue{"ZZZ/data/audio.xml", "/AUDIO/sound/click/@path", "click.mp3"},
        DataValue{"ZZZ/data/audio.xml", "count(/AUDIO/sound/click/@volume)", "0"},
        DataValue{"ZZZ/data/audio.xml", "/AUDIO/sound/clickMedia/@path", "clickMedia.mp3"},
        DataValue{"ZZZ/data/audio.xml", "count(/AUDIO/sound/clickMedia/@volume)", "0"},
        DataValue{"ZZZ/data/audio.xml", "/AUDIO/sound/roll/@path", "roll.mp3"},
        DataValue{"ZZZ/data/audio.xml", "/AUDIO/sound/roll/@volume", "30"},
        DataValue{"ZZZ/data/audio.xml", "/AUDIO/sound/rollMedia/@path", "rollMedia.mp3"},
        DataValue{"ZZZ/data/audio.xml", "/AUDIO/sound/rollMedia/@volume", "30"},
        DataValue{"ZZZ/data/audio.xml", "/AUDIO/music/@folder", "audio/music/"},
        DataValue{"ZZZ/data/audio.xml", "/AUDIO/music/@fadeIn", "10"},
        DataValue{"ZZZ/data/audio.xml", "/AUDIO/music/@fadeOut", "10"},
        DataValue{"ZZZ/data/audio.xml", "/AUDIO/music/@unity", "1"},
        DataValue{"ZZZ/data/audio.xml", "/AUDIO/music/@loop", "inf"},
        DataValue{"ZZZ/data/audio.xml", "count(/AUDIO/music/*)", "0"},
        DataValue{"ZZZ/data/image.xml", "count(/IMAGE/*)", "2"},
        DataValue{"ZZZ/data/image.xml", "/IMAGE/UI/@folder", "image/"},
        DataValue{"ZZZ/data/image.xml", "/IMAGE/UI/@smooth", "1"},
        DataValue{"ZZZ/data/image.xml", "count(/IMAGE/UI/*)", "4"},
        DataValue{"ZZZ/data/image.xml", "/IMAGE/UI/background/@path", "background.png"},
        DataValue{"ZZZ/data/image.xml", "/IMAGE/UI/dialogPanel/@path", "dialogPanel.png"},
        DataValue{"ZZZ/data/image.xml", "/IMAGE/UI/dialogButton/@path", "dialogButton.png"},
        DataValue{"ZZZ/data/image.xml", "/IMAGE/UI/dialogButtonFocus/@path",
                  "dialogButtonFocus.png"},
        DataValue{"ZZZ/data/image.xml", "/IMAGE/scene/@folder", "image/"},
        DataValue{"ZZZ/data/image.xml", "/IMAGE/scene/@smooth", "1"},
        DataValue{"ZZZ/data/image.xml", "count(/IMAGE/scene/*)", "35"}));

// The conversion attributes are one string here, "transtype , Smooth", and become a list only when
// the file is converted. The spaces around the comma are part of the expected text. For the word
// lists, the rows ask only whether each attribute is there and leave its words open.
INSTANTIATE_TEST_SUITE_P(
    ApplicationValuesAndFurtherFiles, DataValueTest,
    testing::Values(
        DataValue{"ZZZ/data/value.xml", "count(/DATA/*)", "1"},
        DataValue{"ZZZ/data/value.xml", "count(/DATA/xml/*)", "3"},
        DataValue{"ZZZ/data/value.xml", "/DATA/xml/anim/@path", "data/anim.xml"},
        DataValue{"ZZZ/data/value.xml", "/DATA/xml/anim/@target", "dataAnim"},
        DataValue{"ZZZ/data/value.xml", "/DATA/xml/anim/@load", "dataAnimation"},
        DataValue{"ZZZ/data/value.xml", "/DATA/xml/anim/@call", "loadDataAnim"},
        DataValue{"ZZZ/data/value.xml", "/DATA/xml/anim/@conversion", "transtype , Smooth"},
        DataValue{"ZZZ/data/value.xml", "/DATA/xml/font/@path", "data/font.xml"},
        DataValue{"ZZZ/data/value.xml", "/DATA/xml/font/@target", "dataFont"},
        DataValue{"ZZZ/data/value.xml", "/DATA/xml/font/@load", "dataFont"},
        DataValue{"ZZZ/data/value.xml", "/DATA/xml/font/@call", "loadDataFont"},
        DataValue{"ZZZ/data/value.xml", "/DATA/xml/font/@conversion", "transtype , Smooth"},
        DataValue{"ZZZ/data/value.xml", "/DATA/xml/build/@path", "data/build.xml"},
        DataValue{"ZZZ/data/value.xml", "/DATA/xml/build/@target", "dataBuild"},
        DataValue{"ZZZ/data/value.xml", "/DATA/xml/build/@load", "dataBuild"},
        DataValue{"ZZZ/data/value.xml", "/DATA/xml/build/@call", "loadDataBuild"},
        DataValue{"ZZZ/data/value.xml", "/DATA/xml/build/@conversion", "transtype , Smooth"},
        DataValue{"ZZZ/data/anim.xml", "count(/ANIM/*)", "0"},
        DataValue{"ZZZ/data/font.xml", "count(/IMAGE/*)", "4"},
        DataValue{"ZZZ/data/font.xml", "/IMAGE/media/@image", "font/media/media.png"},
        DataValue{"ZZZ/data/font.xml", "/IMAGE/media/@data", "font/media/media.fnt"},
        DataValue{"ZZZ/data/font.xml", "/IMAGE/word/@image", "font/word/word.png"},
        DataValue{"ZZZ/data/font.xml", "/IMAGE/word/@data", "font/word/word.fnt"},
        DataValue{"ZZZ/data/font.xml", "/IMAGE/dialogTitle/@image",
                  "font/dialogTitle/dialogTitle.png"},
        DataValue{"ZZZ/data/font.xml", "/IMAGE/dialogTitle/@data",
                  "font/dialogTitle/dialogTitle.fnt"},
        DataValue{"ZZZ/data/font.xml", "/IMAGE/dialogText/@image",
                  "font/dialogText/dialogText.png"},
        DataValue{"ZZZ/data/font.xml", "/IMAGE/dialogText/@data", "font/dialogText/dialogText.fnt"},
        DataValue{"ZZZ/data/build.xml", "count(/BUILD/*)", "2"},
        DataValue{"ZZZ/data/build.xml", "/BUILD/list/@path", "data/list.xml"},
        DataValue{"ZZZ/data/build.xml", "/BUILD/list/@target", "dataList"},
        DataValue{"ZZZ/data/build.xml", "/BUILD/list/@conversion", "transtype , Smooth"},
        DataValue{"ZZZ/data/build.xml", "/BUILD/identity/@path", "data/identity.xml"},
        DataValue{"ZZZ/data/build.xml", "/BUILD/identity/@target", "dataIdentity"},
        DataValue{"ZZZ/data/build.xml", "/BUILD/identity/@conversion", "Smooth"},
        DataValue{"ZZZ/data/identity.xml", "count(/IDENTITY/*)", "4"},
        DataValue{"ZZZ/data/identity.xml", "/IDENTITY/facebook/@appId", ""},
        DataValue{"ZZZ/data/identity.xml", "/IDENTITY/store/@address", ""},
        DataValue{"ZZZ/data/identity.xml", "/IDENTITY/mastodon/@instance", "mastodon.social"},
        DataValue{"ZZZ/data/list.xml", "count(/DATA/*)", "2"},
        DataValue{"ZZZ/data/list.xml", "count(/DATA/fr/@word1)", "1"},
        DataValue{"ZZZ/data/list.xml", "count(/DATA/fr/@word2)", "1"},
        DataValue{"ZZZ/data/list.xml", "count(/DATA/fr/@media)", "1"},
        DataValue{"ZZZ/data/list.xml", "count(/DATA/en/@word1)", "1"},
        DataValue{"ZZZ/data/list.xml", "count(/DATA/en/@word2)", "1"},
        DataValue{"ZZZ/data/list.xml", "count(/DATA/en/@media)", "1"}));

TEST(FrameworkValues, HoldANumberAndAListOfThree) {
    const LuXMLElement values = AssetFiles::root("global/data/value.xml").child("values");
    ASSERT_TRUE(values);
    const std::string numero(values.attribute("numero"));
    double number = 0;
    const auto [end, error] = std::from_chars(numero.data(), numero.data() + numero.size(), number);
    // The number must fill the whole text. from_chars takes a point as the decimal sign whatever
    // the locale, so "3,5" would stop at the comma and fail.
    EXPECT_TRUE(error == std::errc() && end == numero.data() + numero.size()) << numero;
    const std::string_view list = values.attribute("list");
    // Three entries have two commas between them.
    EXPECT_EQ(std::count(list.begin(), list.end(), ','), 2) << list;
}

TEST(ApplicationPictures, EveryScenePictureIsNamedAfterItsTexture) {
    const LuXMLElement scene = AssetFiles::root("ZZZ/data/image.xml").child("scene");
    ASSERT_TRUE(scene);
    // A picture element named "star" would have to name "star.png". With no children the loop
    // would check nothing; the count of 35 in the value table covers that case.
    for (const LuXMLElement& picture : scene.children()) {
        EXPECT_EQ(picture.attribute("path"), std::string(picture.name()) + ".png");
    }
}

TEST(ApplicationIdentity, WebAddressesShareOneHostAndEndInTheirPaths) {
    const LuXMLElement values = AssetFiles::root("ZZZ/data/identity.xml").child("share");
    ASSERT_TRUE(values);
    const std::string page(values.attribute("urlApp"));
    const std::string icon(values.attribute("imageApp"));
    const std::string pagePath = "/apps/zibbo";
    const std::string iconPath = "/apps/zibbo/en/icon.png";
    // The sizes are unsigned, so subtracting a longer path from a shorter address would wrap to a
    // huge number and make substr() throw. Strictly greater also leaves at least one character for
    // the host.
    ASSERT_GT(page.size(), pagePath.size());
    ASSERT_GT(icon.size(), iconPath.size());
    EXPECT_EQ(page.substr(page.size() - pagePath.size()), pagePath);
    EXPECT_EQ(icon.substr(icon.size() - iconPath.size()), iconPath);
    // What is left of the page address once its path is cut off. The icon address has to leave the
    // very same text, so the two cannot drift apart in scheme or host.
    const std::string host = page.substr(0, page.size() - pagePath.size());
    EXPECT_EQ(icon.substr(0, icon.size() - iconPath.size()), host);
    // rfind() from position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(host.rfind("https://", 0), 0u) << host;
    // The search begins after the scheme, past its own two slashes. A further slash would mean
    // that part of a path was left in the host.
    EXPECT_EQ(host.find('/', std::string("https://").size()), std::string::npos) << host;
}

// ---- The strings of each language ---------------------------------------------------------

struct LanguageTexts {
    const char* language;
    // Each key with its exact UTF-8 text. Spaces count: the French "shareTwitter1" ends in one,
    // and " ; " stands between the parts of a longer message.
    std::vector<std::pair<const char*, const char*>> strings;
};

// Prints the language alone, which keeps the long table of strings out of the failure output.
std::ostream& operator<<(std::ostream& out, const LanguageTexts& c) {
    return out << c.language;
}

class LanguageTextsTest : public testing::TestWithParam<LanguageTexts> {};

TEST_P(LanguageTextsTest, HoldExactlyTheNineStrings) {
    const std::string file = std::string("ZZZ/data/texts/") + GetParam().language + "/text.xml";
    const LuXMLElement text = AssetFiles::root(file).child("text");
    ASSERT_TRUE(text) << file;
    std::set<std::string, std::less<>> keys;
    for (LuXMLAttribute attribute = text.firstAttribute(); attribute;
         attribute = attribute.next()) {
        keys.emplace(attribute.name());
    }
    // Equal counts here, together with the loop below finding every expected key, prove that the
    // file holds these keys and no others. Without the count, a surplus string would go unnoticed.
    EXPECT_EQ(keys.size(), GetParam().strings.size());
    for (const auto& [key, expected] : GetParam().strings) {
        // Stops at a missing key, so that it is reported as missing and not as a wrong text.
        ASSERT_TRUE(text.hasAttribute(key)) << key;
        EXPECT_EQ(text.attribute(key), expected) << key;
    }
}

// Both languages list the same keys, and the names between stars, such as *file* or *word1*, are
// spelled alike in the two. A string added to one language file needs its row here, or the count
// of keys fails.
INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageTextsTest,
    testing::Values(
        LanguageTexts{
            "en",
            {{"confirmShared", "Opened in your browser"},
             {"confirmCopied", "Copied"},
             {"confirmCard", "Saved as *file*"},
             {"hint", "Press the round button to roll"},
             {"loading", "please wait"},
             {"noShare", "Sharing impossible ; You're not connected to Internet"},
             {"noTweet", "Sharing impossible ; Twitter isn't accessible on your device"},
             {"noBluesky", "Sharing impossible ; Bluesky can't be opened on your device"},
             {"noMastodon", "Sharing impossible ; Mastodon can't be opened on your device"},
             {"noCard", "Card not saved ; The folder *folder* cannot be written"},
             {"panelHistory", "History"},
             {"panelFavourites", "Favourites"},
             {"panelNoHistory", "Nothing rolled yet"},
             {"panelNoFavourites", "No favourite yet: press the star"},
             {"rateBox", "Do you like Zibbo? ; You can give it a note and leave a comment. ; "
                         "Sure! ; Later... ; Nope!"},
             {"shareFacebookTitle", "I offer my Zibbo!"},
             {"shareFacebook1", "^*word1*^ and ^*word2*^ in *media*"},
             {"shareFacebook2", "^*word1*^ and ^*word2*^"},
             {"shareTwitter1", "::myZibbo ^*word1*^ and ^*word2*^ in *media*:"},
             {"shareTwitter2", "::myZibbo ^*word1*^ and ^*word2*^:"},
             {"tipRoll", "Roll a new combination"},
             {"tipCard", "Save it as a picture (Ctrl+S)"},
             {"tipFavourite", "Keep it as a favourite (F)"},
             {"tipHistory", "History and favourites (H)"},
             {"tipFacebook", "Share on Facebook"},
             {"tipTwitter", "Share on Twitter"},
             {"tipBluesky", "Share on Bluesky"},
             {"tipMastodon", "Share on Mastodon"}}},
        LanguageTexts{
            "fr",
            {{"confirmShared", "Ouvert dans votre navigateur"},
             {"confirmCopied", "Copié"},
             {"confirmCard", "Enregistrée : *file*"},
             {"hint", "Touchez le bouton rond pour tirer"},
             {"loading", "patientez"},
             {"noShare", "Impossible de partager ; Vous n'êtes pas connecté à Internet"},
             {"noTweet",
              "Impossible de partager ; Twitter n'est pas accessible sur votre appareil"},
             {"noBluesky", "Impossible de partager ; Bluesky ne s'ouvre pas sur votre appareil"},
             {"noMastodon", "Impossible de partager ; Mastodon ne s'ouvre pas sur votre appareil"},
             {"noCard", "Carte non enregistrée ; Le dossier *folder* ne peut pas être écrit"},
             {"panelHistory", "Historique"},
             {"panelFavourites", "Favoris"},
             {"panelNoHistory", "Rien de tiré pour l'instant"},
             {"panelNoFavourites", "Pas encore de favori : touchez l'étoile"},
             {"rateBox", "Vous aimez Zibbo ? ; N'hésitez pas à laisser une note et un "
                         "commentaire. ; Ça marche ! ; Plus tard... ; Nope !"},
             {"shareFacebookTitle", "Je propose ma Zibbo !"},
             {"shareFacebook1", "^*word1*^ et ^*word2*^ en *media*"},
             {"shareFacebook2", "^*word1*^ et ^*word2*^"},
             {"shareTwitter1", "::maZibbo ^*word1*^ et ^*word2*^ en *media* : "},
             {"shareTwitter2", "::maZibbo ^*word1*^ et ^*word2*^ : "},
             {"tipRoll", "Tirer une nouvelle combinaison"},
             {"tipCard", "L'enregistrer en image (Ctrl+S)"},
             {"tipFavourite", "La garder en favori (F)"},
             {"tipHistory", "Historique et favoris (H)"},
             {"tipFacebook", "Partager sur Facebook"},
             {"tipTwitter", "Partager sur Twitter"},
             {"tipBluesky", "Partager sur Bluesky"},
             {"tipMastodon", "Partager sur Mastodon"}}}));

// ---- Every file the data files name -------------------------------------------------------

TEST(NamedFiles, EveryDataFileNamedExists) {
    // The number checked is counted as well, because an index that failed to parse would name no
    // files and the loop would pass with little or nothing tested. The sum is 1 from the
    // framework's index, 4 from the application's, 2 languages, 3 from value.xml and 2 from
    // build.xml.
    std::size_t dataFiles = 0;
    for (const AssetFiles::NamedFile& file : AssetFiles::namedFiles()) {
        if (!file.isMedia) {
            ++dataFiles;
            EXPECT_TRUE(AssetFiles::exists(file.path)) << file.path << " named by " << file.namedBy;
        }
    }
    // The framework's value file, the application's four typed files and two language
    // files, its three further files, the word list and the identity.
    EXPECT_EQ(dataFiles, 12u);
}

// GoogleTest calls this while it registers the tests, before any fixture exists. It can do so
// because namedFiles() reads through root(), which works on the plain element tree; converted()
// would need an installed runtime.
std::vector<AssetFiles::NamedFile> namedMediaFiles() {
    std::vector<AssetFiles::NamedFile> media;
    for (AssetFiles::NamedFile& file : AssetFiles::namedFiles()) {
        if (file.isMedia) {
            // The list is a temporary that the loop keeps alive, so its entries can be moved out
            // instead of copied.
            media.push_back(std::move(file));
        }
    }
    return media;
}

bool hasSuffix(std::string_view text, std::string_view suffix) {
    // The size is compared first, as the unsigned subtraction would wrap for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool isMp3(const std::string& start) {
    if (start.rfind("ID3", 0) == 0) {
        return true;
    }
    // Without a tag, the file opens on a frame header: eleven set bits of frame sync.
    const auto byteAt = [&start](std::size_t i) { return static_cast<unsigned char>(start[i]); };
    // The first byte gives eight of the bits and the mask 0xE0 the top three of the second: 0xFB
    // masked is 0xE0 and passes, 0x1B masked is 0 and does not. The size check comes first so that
    // no byte is read past the end. The bytes are compared as unsigned, since 0xFF in a signed
    // char would be -1.
    return start.size() >= 2 && byteAt(0) == 0xFF && (byteAt(1) & 0xE0) == 0xE0;
}

class NamedMediaFileTest : public testing::TestWithParam<AssetFiles::NamedFile> {};

TEST_P(NamedMediaFileTest, IsAFileOfItsKindOnceMade) {
    const AssetFiles::NamedFile& file = GetParam();
    // A media file that is absent skips its test instead of failing it, so the suite can run
    // before the asset tools have. Absent data files do fail, in the test above.
    if (!AssetFiles::exists(file.path)) {
        GTEST_SKIP() << file.path << " is not made yet";
    }
    // Eight bytes are the whole PNG signature and more than the tag or frame check of an MP3
    // needs.
    const std::string start = fileStart(file.path, 8);
    if (hasSuffix(file.path, ".png")) {
        EXPECT_EQ(start, std::string("\x89PNG\r\n\x1a\n", 8)) << file.path;
    } else if (hasSuffix(file.path, ".mp3")) {
        EXPECT_TRUE(isMp3(start)) << file.path;
    } else if (hasSuffix(file.path, ".fnt")) {
        // The font description is XML, so it is parsed whole instead of being judged by its first
        // bytes. If it does not parse, root() reports that and the empty element fails the name
        // check too.
        EXPECT_EQ(AssetFiles::root(file.path).name(), "font") << file.path;
    } else {
        // A new kind of media needs a branch of its own above, or its files fail here as soon as
        // they exist.
        ADD_FAILURE() << "unexpected kind of file: " << file.path;
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so
// "ZZZ/image/background.png" becomes "ZZZ_image_background_png". The names must also be unique: a
// file named twice, or two paths that differ only in punctuation, would clash.
std::string testNameOf(const testing::TestParamInfo<AssetFiles::NamedFile>& info) {
    std::string name = info.param.path;
    for (char& c : name) {
        // isalnum() is undefined for negative values, which a plain char can hold for bytes
        // outside ASCII; hence the cast.
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Assets, NamedMediaFileTest, testing::ValuesIn(namedMediaFiles()),
                         testNameOf);

} // namespace
