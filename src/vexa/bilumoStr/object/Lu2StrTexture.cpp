/*
 * Holds a texture record's fixed path and id, and the GPU texture that setTexture puts in later.
 */
#include "vexa/bilumoStr/object/Lu2StrTexture.h"

Lu2StrTexture::Lu2StrTexture(std::string path, std::string id, bool decodesOnFirstUse)
    : path_(std::move(path)), id_(std::move(id)), decodesOnFirstUse_(decodesOnFirstUse) {}

void Lu2StrTexture::setTexture(std::shared_ptr<display::Texture> texture) {
    // With null replaced here, a null `texture_` can only mean that setTexture was not called yet.
    texture_ = texture ? std::move(texture) : display::Texture::empty();
}

const MemberTable& Lu2StrTexture::members() const {
    // Built once, on the first call, and shared by all records; the getters receive the record to
    // read.
    static const PropertyTable<Lu2StrTexture> table =
        PropertyTable<Lu2StrTexture>()
            .readOnly("path", [](const Lu2StrTexture& texture) { return texture.path_; })
            .readOnly("id", [](const Lu2StrTexture& texture) { return texture.id_; })
            .readOnly("texture", [](const Lu2StrTexture& texture) {
                return texture.texture_ ? DynValue(texture.texture_) : DynValue::null();
            });
    return table;
}
