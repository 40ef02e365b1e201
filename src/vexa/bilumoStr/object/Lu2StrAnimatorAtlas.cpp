/*
 * Keeps the five values that describe one sprite sheet and offers them to dynamic code by name.
 * The values are set at construction, and the member table has getters alone, so nothing here
 * changes them later.
 */
#include "vexa/bilumoStr/object/Lu2StrAnimatorAtlas.h"

Lu2StrAnimatorAtlas::Lu2StrAnimatorAtlas(std::string id, std::string idAnimation,
                                         std::string nameImage, std::string groupImage,
                                         DynValue xml)
    : id_(std::move(id)), idAnimation_(std::move(idAnimation)), nameImage_(std::move(nameImage)),
      groupImage_(std::move(groupImage)), xml_(std::move(xml)) {}

const MemberTable& Lu2StrAnimatorAtlas::members() const {
    // Built on the first call and shared by all atlases: each getter receives the atlas as an
    // argument, so the table holds nothing of one object.
    static const PropertyTable<Lu2StrAnimatorAtlas> table =
        PropertyTable<Lu2StrAnimatorAtlas>()
            .readOnly("id", [](const Lu2StrAnimatorAtlas& atlas) { return atlas.id_; })
            .readOnly("idAnimation",
                      [](const Lu2StrAnimatorAtlas& atlas) { return atlas.idAnimation_; })
            .readOnly("nameImage",
                      [](const Lu2StrAnimatorAtlas& atlas) { return atlas.nameImage_; })
            .readOnly("groupImage",
                      [](const Lu2StrAnimatorAtlas& atlas) { return atlas.groupImage_; })
            .readOnly("xml", [](const Lu2StrAnimatorAtlas& atlas) { return atlas.xml_; });
    return table;
}
