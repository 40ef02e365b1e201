/*
 * Checks the texture record and the group that collects such records. A record exposes its path,
 * id and texture as named properties, and the texture may be set after construction. A group keeps
 * records in order of registration, looks them up by name, and hands out a token for each load so
 * that one overtaken by an unload can be told from the current one.
 */
#include "vexa/bilumoStr/object/Lu2StrTexture.h"

#include "vexa/bilumoStr/object/Lu2StrTextureGroup.h"

#include <gtest/gtest.h>

namespace {

TEST(Lu2StrTextureTest, FieldsAreReadByNameAndTheTextureComesLater) {
    auto record = std::make_shared<Lu2StrTexture>("ZZZ/image/title.png", "title_scene");
    EXPECT_EQ(record->getProperty("path").text(), "ZZZ/image/title.png");
    EXPECT_EQ(record->getProperty("id").text(), "title_scene");
    EXPECT_TRUE(record->getProperty("texture").isNull());
    // The property counts as present even while its value is still null.
    EXPECT_TRUE(record->hasProperty("texture"));

    auto texture = display::Texture::empty();
    record->setTexture(texture);
    EXPECT_EQ(record->texture(), texture);
    EXPECT_EQ(record->getProperty("texture").as<display::Texture>(), texture);
}

TEST(Lu2StrTextureTest, SettingNoTextureGivesANewEmptyOne) {
    Lu2StrTexture record("a.png", "a_b");
    record.setTexture();
    ASSERT_NE(record.texture(), nullptr);
    EXPECT_TRUE(record.texture()->isEmpty());
    // Holding the first texture keeps it alive, so the second cannot reuse its address and the
    // comparison below is meaningful.
    auto first = record.texture();
    record.setTexture(nullptr);
    EXPECT_NE(record.texture(), first);
}

TEST(Lu2StrTextureGroupTest, KeepsEveryRegistrationAndFindsTheLatestOfAName) {
    Lu2StrTextureGroup group("scene");
    auto first = std::make_shared<Lu2StrTexture>("1.png", "x_scene");
    auto second = std::make_shared<Lu2StrTexture>("2.png", "x_scene");
    auto other = std::make_shared<Lu2StrTexture>("3.png", "y_scene");
    // Lookup goes by the name passed here, "x", and not by the record's own id, "x_scene".
    group.add("x", first);
    group.add("y", other);
    group.add("x", second);
    EXPECT_EQ(group.listTexture(), (Lu2StrTextureGroup::TextureList{first, other, second}));
    EXPECT_EQ(group.getTexture("x"), second);
    EXPECT_EQ(group.getTexture("y"), other);
    EXPECT_EQ(group.getTexture("z"), nullptr);
    EXPECT_EQ(group.getProperty("name").text(), "scene");
}

TEST(Lu2StrTextureGroupTest, ALoadIsCurrentUntilTheGroupIsUnloaded) {
    Lu2StrTextureGroup group("UI");
    EXPECT_FALSE(group.isLoad());
    EXPECT_FALSE(group.getProperty("isLoad").truthy());
    const auto first = group.startLoad();
    EXPECT_TRUE(group.isLoad());
    EXPECT_TRUE(group.getProperty("isLoad").truthy());
    EXPECT_TRUE(group.isCurrentLoad(first));
    group.markUnloaded();
    EXPECT_FALSE(group.isLoad());
    EXPECT_FALSE(group.isCurrentLoad(first));
    // A new load must not revive the old token: the group is loaded again, yet work begun under
    // the first load still counts as outdated.
    const auto second = group.startLoad();
    EXPECT_FALSE(group.isCurrentLoad(first));
    EXPECT_TRUE(group.isCurrentLoad(second));
}

} // namespace
