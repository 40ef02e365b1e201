/*
 * Reads the data files under the assets directory for the tests in three forms: raw text, a parsed
 * element tree and the bag a loader would receive. path() anchors a relative name at
 * ZIBBO_ASSETS_DIR; text() reads through it, and both root() and converted() start from text().
 * root() keeps its elements in a map for the life of the process, so tests share one parse per
 * file. namedFiles() walks the index files through root() and builds the paths the way their
 * loaders would.
 */
#include "assets/AssetFiles.h"

#include "support/FileContents.h"
#include "base/object/FunctionValue.h"
#include "base/object/Utf8Text.h"
#include "vexa/lumo/media/LuXML.h"
#include "base/xml/LuXMLDocument.h"

#include <charconv>
#include <gtest/gtest.h>
#include <map>

namespace {

// The prefix every loader of a file under the application's data root puts in front.
const std::string APPLICATION_ROOT = "ZZZ/";

std::string attributeText(const LuXMLElement& element, const char* attribute) {
    return std::string(element.attribute(attribute));
}

// Members of group lists (images, sounds): folder of the group + path of the member.
void addGroupMembers(std::vector<AssetFiles::NamedFile>& files, const std::string& list,
                     const std::string& prefix) {
    // A folder "audio/sound/" and a member path "click.mp3" under the prefix "ZZZ/" give
    // "ZZZ/audio/sound/click.mp3". A group without members, such as the music group, adds nothing.
    for (const LuXMLElement& group : AssetFiles::root(list).children()) {
        for (const LuXMLElement& member : group.children()) {
            files.push_back(
                {prefix + attributeText(group, "folder") + attributeText(member, "path"), list,
                 true});
        }
    }
}

// Entries that name one file each by the given attribute.
void addEntries(std::vector<AssetFiles::NamedFile>& files, const std::string& list,
                const LuXMLElement& parent, const char* attribute, bool isMedia) {
    for (const LuXMLElement& entry : parent.children()) {
        files.push_back({APPLICATION_ROOT + attributeText(entry, attribute), list, isMedia});
    }
}

} // namespace

std::filesystem::path AssetFiles::path(const std::string& relative) {
    return std::filesystem::path(ZIBBO_ASSETS_DIR) / relative;
}

bool AssetFiles::exists(const std::string& relative) {
    return std::filesystem::is_regular_file(path(relative));
}

LuXMLElement AssetFiles::root(const std::string& relative) {
    static std::map<std::string, LuXMLElement> roots;
    // The slot is made before the parse, so a file that fails keeps its empty element: the failure
    // is reported on the first call, and later calls return the empty element silently. Callers
    // therefore test the element before they rely on it.
    auto [slot, isNew] = roots.try_emplace(relative);
    if (isNew) {
        std::string problem;
        if (const auto document = LuXMLDocument::parse(text(relative), &problem)) {
            slot->second = document->root();
        } else {
            ADD_FAILURE() << relative << ": " << problem;
        }
    }
    return slot->second;
}

long AssetFiles::integer(const LuXMLElement& element, std::string_view attribute, long absent) {
    if (!element.hasAttribute(attribute)) {
        return absent;
    }
    const std::string_view written = element.attribute(attribute);
    long value = 0;
    const auto [end, error] =
        std::from_chars(written.data(), written.data() + written.size(), value);
    // The whole text must be consumed: "30px" parses as 30 but stops after two characters, so it
    // is reported and 30 is still returned. Empty text is a failure too and gives 0, not `absent`.
    if (error != std::errc() || end != written.data() + written.size()) {
        ADD_FAILURE() << attribute << "=\"" << written << "\" is no integer";
    }
    return value;
}

std::wstring AssetFiles::wide(std::string_view text) {
    std::wstring result;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Text::Character character = Utf8Text::characterAt(text, at);
        EXPECT_TRUE(character.valid) << "not UTF-8 at byte " << at << " of " << text;
        result.push_back(static_cast<wchar_t>(character.codePoint));
        // The step is the character's own byte count: "é" moves on by two bytes and adds one wide
        // character.
        at += character.bytes.size();
    }
    return result;
}

std::string AssetFiles::utf8(std::wstring_view text) {
    std::string result;
    for (wchar_t c : text) {
        result += Utf8Text::encode(static_cast<char32_t>(c));
    }
    return result;
}

std::string AssetFiles::text(const std::string& relative) {
    return fileContents(path(relative));
}

DynValue AssetFiles::converted(const std::string& relative, const dyn::List& conversions) {
    DynValue result;
    // The callback writes into the local result by reference, so the conversion has to call it
    // before returning. If it is not called, the result stays undefined and the check below
    // reports it.
    LuXML::loadCompleteXML(text(relative), makeFunction([&result](DynValue bag) { result = bag; }),
                           relative, DynValue::bag({{"conversion", DynValue::list(conversions)}}));
    EXPECT_TRUE(result.isBag()) << relative << " did not convert";
    return result;
}

std::vector<AssetFiles::NamedFile> AssetFiles::namedFiles() {
    std::vector<NamedFile> files;
    for (const LuXMLElement& entry : root("global/data/global.xml").children()) {
        files.push_back({attributeText(entry, "path"), "global/data/global.xml", false});
    }
    addGroupMembers(files, "global/data/imageStr.xml", "");

    const std::string index = "ZZZ/data/global.xml";
    addEntries(files, index, root(index), "path", false);
    for (const LuXMLElement& group : root("ZZZ/data/text.xml").children()) {
        for (const LuXMLElement& text : group.children()) {
            for (const LuXMLElement& language : text.children()) {
                files.push_back({APPLICATION_ROOT + attributeText(text, "folder") +
                                     attributeText(language, "path"),
                                 "ZZZ/data/text.xml", false});
            }
        }
    }
    addGroupMembers(files, "ZZZ/data/audio.xml", APPLICATION_ROOT);
    addGroupMembers(files, "ZZZ/data/image.xml", APPLICATION_ROOT);
    const std::string values = "ZZZ/data/value.xml";
    // The entries of this file sit one level deeper than in the other indexes, under an "xml"
    // element.
    addEntries(files, values, root(values).child("xml"), "path", false);
    const std::string fonts = "ZZZ/data/font.xml";
    addEntries(files, fonts, root(fonts), "image", true);
    addEntries(files, fonts, root(fonts), "data", true);
    const std::string builds = "ZZZ/data/build.xml";
    addEntries(files, builds, root(builds), "path", false);
    return files;
}
