#include "assets/AssetFiles.h"

#include "vexa/lumo/core/object/FunctionValue.h"
#include "vexa/lumo/media/LuXML.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>

static_assert((pugi::parse_default & pugi::parse_wconv_attribute) != 0,
              "attribute texts read here must be normalised as the loaders see them");

namespace {

// The prefix every loader of a file under the application's data root puts in front.
const std::string APPLICATION_ROOT = "ZZZ/";

std::string attributeText(pugi::xml_node element, const char* attribute) {
    return element.attribute(attribute).as_string();
}

// Members of group lists (images, sounds): folder of the group + path of the member.
void addGroupMembers(std::vector<AssetFiles::NamedFile>& files, const std::string& list,
                     const std::string& prefix) {
    for (pugi::xml_node group : AssetFiles::root(list).children()) {
        for (pugi::xml_node member : group.children()) {
            files.push_back(
                {prefix + attributeText(group, "folder") + attributeText(member, "path"), list,
                 true});
        }
    }
}

// Entries that name one file each by the given attribute.
void addEntries(std::vector<AssetFiles::NamedFile>& files, const std::string& list,
                pugi::xml_node parent, const char* attribute, bool isMedia) {
    for (pugi::xml_node entry : parent.children()) {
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

pugi::xml_node AssetFiles::root(const std::string& relative) {
    static std::map<std::string, std::unique_ptr<pugi::xml_document>> documents;
    auto [slot, isNew] = documents.try_emplace(relative);
    if (isNew) {
        slot->second = std::make_unique<pugi::xml_document>();
        pugi::xml_parse_result result = slot->second->load_file(path(relative).c_str());
        if (!result) {
            ADD_FAILURE() << relative << ": " << result.description() << " at offset "
                          << result.offset;
        }
    }
    return slot->second->document_element();
}

std::string AssetFiles::text(const std::string& relative) {
    std::ifstream in(path(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

DynValue AssetFiles::converted(const std::string& relative, const dyn::List& conversions) {
    DynValue result;
    LuXML::loadCompleteXML(text(relative), makeFunction([&result](DynValue bag) { result = bag; }),
                           relative, DynValue::bag({{"conversion", DynValue::list(conversions)}}));
    EXPECT_TRUE(result.isBag()) << relative << " did not convert";
    return result;
}

std::vector<AssetFiles::NamedFile> AssetFiles::namedFiles() {
    std::vector<NamedFile> files;
    for (pugi::xml_node entry : root("global/data/global.xml").children()) {
        files.push_back({attributeText(entry, "path"), "global/data/global.xml", false});
    }
    addGroupMembers(files, "global/data/imageStr.xml", "");

    const std::string index = "ZZZ/data/global.xml";
    addEntries(files, index, root(index), "path", false);
    for (pugi::xml_node group : root("ZZZ/data/text.xml").children()) {
        for (pugi::xml_node text : group.children()) {
            for (pugi::xml_node language : text.children()) {
                files.push_back({APPLICATION_ROOT + attributeText(text, "folder") +
                                     attributeText(language, "path"),
                                 "ZZZ/data/text.xml", false});
            }
        }
    }
    addGroupMembers(files, "ZZZ/data/audio.xml", APPLICATION_ROOT);
    addGroupMembers(files, "ZZZ/data/image.xml", APPLICATION_ROOT);
    const std::string values = "ZZZ/data/value.xml";
    addEntries(files, values, root(values).child("xml"), "path", false);
    const std::string fonts = "ZZZ/data/font.xml";
    addEntries(files, fonts, root(fonts), "image", true);
    addEntries(files, fonts, root(fonts), "data", true);
    const std::string builds = "ZZZ/data/build.xml";
    addEntries(files, builds, root(builds), "path", false);
    return files;
}
