#pragma once

#include "base/object/DynValue.h"

#include <string>

// Turns image lists (XML data files) into texture registrations: one element per group, named
// by its tag, with an optional `folder`; one child per texture, named by its tag, whose file
// is its `path` attribute or else its text; `onFirstUse="1"` decodes it when first shown.
class Lu2StrIntegration {
public:
    // Reads the image list at `path` (under the XML loader's prefix) with the conversion
    // "transtype", then defines it. Options: callDataProgress and callDataError (of the read),
    // callDataComplete (after the registrations).
    static void loadTexture(const std::string& path, const DynValue& param = {});
    // A font list has the form of an image list and is read and defined the same way.
    static void loadFont(const std::string& path, const DynValue& param = {});
    // Registers every texture of a converted image list, under the picture path prefix
    // (LuImage::pathInit), then calls param.callDataComplete. Loads nothing.
    static void defineTexture(const DynValue& list, const DynValue& param = {});
};
