/*
 * Reads an image list and walks its two levels, groups and then textures, handing each texture to
 * Lu2StrBitmap with its full file path. The registrations are made in the callback of the XML
 * read, so callers should count on them only from `callDataComplete`.
 */
#include "vexa/bilumoStr/Lu2StrIntegration.h"

#include "base/object/ParamBag.h"
#include "base/xml/XMLChildNames.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/media/LuImage.h"
#include "vexa/lumo/media/LuXML.h"

namespace {

std::string textOf(const DynValue& value) {
    return value.isNullish() ? std::string() : value.text();
}

// The file of a texture element: its `path` attribute, or else its text.
std::string textureFile(const DynValue& texture) {
    // Only an undefined `path` falls back to the element's text; a null one gives an empty file
    // name.
    const DynValue path = texture.get("param").get("path");
    return textOf(path.isUndefined() ? texture.get("contain") : path);
}

} // namespace

void Lu2StrIntegration::loadTexture(const std::string& path, const DynValue& param) {
    const DynValue options = bagOrNew(param);
    LuXML::load(path,
                DynValue(makeFunction([options](DynValue list) { defineTexture(list, options); })),
                DynValue::bag({{"callProgress", options.get("callDataProgress")},
                               {"callError", options.get("callDataError")},
                               {"conversion", "transtype"}}));
}

void Lu2StrIntegration::loadFont(const std::string& path, const DynValue& param) {
    loadTexture(path, param);
}

void Lu2StrIntegration::defineTexture(const DynValue& list, const DynValue& param) {
    if (list.isBag()) {
        for (const auto& [groupName, group] : list.asBag()) {
            if (isReservedBagKey(groupName) || !group.isBag()) {
                continue;
            }
            // Prefix, folder and file are joined without a separator: folder "ui/" and file
            // "a.png" give the prefix followed by "ui/a.png", while "ui" would give "uia.png".
            const std::string folder = LuImage::pathInit + textOf(group.get("param").get("folder"));
            for (const auto& [textureName, texture] : group.asBag()) {
                if (isReservedBagKey(textureName) || !texture.isBag()) {
                    continue;
                }
                Lu2StrBitmap::add(textureName, groupName, folder + textureFile(texture),
                                  texture.get("param").get("onFirstUse").truthy());
            }
        }
    }
    // Called even when `list` is not a bag and nothing was registered.
    LuFunction::directCall(param.get("callDataComplete"));
}
