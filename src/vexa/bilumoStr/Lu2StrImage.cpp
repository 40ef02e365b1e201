/*
 * Ties an image element to the name and group of a registered texture, so that applyTexture can
 * fetch the texture again from Lu2StrBitmap.
 */
#include "vexa/bilumoStr/Lu2StrImage.h"

#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/lumo/core/LuMisc.h"

Lu2StrImage::Lu2StrImage(std::shared_ptr<display::Texture> texture, std::string textureId,
                         std::string textureGroup)
    : Image(std::move(texture)), textureId_(std::move(textureId)),
      textureGroup_(std::move(textureGroup)) {
    enableParam();
}

const MemberTable& Lu2StrImage::members() const {
    // Built once and shared by all images of this class; it starts from Image's table so that the
    // inherited members stay reachable.
    static const PropertyTable<Lu2StrImage> table =
        PropertyTable<Lu2StrImage>(&Image::members())
            .member<&Lu2StrImage::textureId>("textureId")
            .member<&Lu2StrImage::textureGroup>("textureGroup");
    return table;
}

std::shared_ptr<display::Texture> Lu2StrImage::applyTexture() {
    if (textureId_.empty()) {
        LuMisc::tError(
            "Lu2StrImage", "applyTexture",
            DynValue::list({"L'image nommé « " + name() + " » ne peut pas chargée sa texture car ",
                            "cette dernière n'a pas été donnée dans sa valeur "
                            "d'identifiant de texture."}));
        return nullptr;
    }
    // getTexture gives a record even for an unknown name, so it needs no null check.
    setTexture(Lu2StrBitmap::getTexture(textureId_, textureGroup_)->texture());
    return texture();
}
