/*
 * Builds atlases from XML text over one blank page and checks which parts can be looked up and how
 * many problems were reported. The fixture owns the page and a list that the report callback
 * appends to, so a test reads the outcome from the atlas and from that list. A bad part costs only
 * itself, while an unreadable description leaves the atlas empty.
 */
#include "display/TextureAtlas.h"

#include "support/PixelTextureSource.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace display;

namespace {

class TextureAtlasTest : public testing::Test {
protected:
    // The page is 64 by 64, the bound that the parts below are measured against.
    std::shared_ptr<Texture> page = Texture::fromSource(PixelTextureSource::filled(64, 64, 0));
    std::vector<std::string> reports;
    ReportCall report = [this](std::string_view message) { reports.emplace_back(message); };
};

TEST_F(TextureAtlasTest, GivesItsPartsByNameAndByPrefixInNameOrder) {
    const TextureAtlas atlas(page, R"(<TextureAtlas imagePath="anim.png">
        <SubTexture name="walk_02" x="16" y="0" width="16" height="16"/>
        <SubTexture name="walk_01" x="0" y="0" width="16" height="16"/>
        <SubTexture name="jump_01" x="0" y="16" width="12" height="14"
                    frameX="-2" frameY="-1" frameWidth="16" frameHeight="16"/>
    </TextureAtlas>)",
                             report);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(atlas.imagePath(), "anim.png");
    // The description lists walk_02 first, so this order comes from the names and not from the
    // file.
    EXPECT_EQ(atlas.getNames("walk"), (std::vector<std::string>{"walk_01", "walk_02"}));
    const auto walk = atlas.getTextures("walk_");
    ASSERT_EQ(walk.size(), 2u);
    EXPECT_EQ(walk[1]->region(), (Rectangle{16, 0, 16, 16}));
    EXPECT_EQ(walk[0]->source(), page->source());
    EXPECT_EQ(atlas.getTextures().size(), 3u);
    EXPECT_TRUE(atlas.getTextures("run").empty());

    const std::shared_ptr<Texture> jump = atlas.getTexture("jump_01");
    ASSERT_NE(jump, nullptr);
    EXPECT_DOUBLE_EQ(jump->width(), 16); // the untrimmed size
    // The frame keeps its negative offsets, and its 16 by 16 size, not the 12 by 14 region, gives
    // the width above.
    EXPECT_EQ(jump->frame(), (Rectangle{-2, -1, 16, 16}));
    EXPECT_EQ(atlas.getTexture("missing"), nullptr);
}

TEST_F(TextureAtlasTest, MalformedPartsAndPartsOutsideThePageAreReportedAndLeftOut) {
    const TextureAtlas atlas(page, R"(<TextureAtlas imagePath="a.png">
        <SubTexture name="good" x="0" y="0" width="8" height="8"/>
        <SubTexture name="right" x="56" y="0" width="8" height="8"/>
        <SubTexture name="corner" x="56" y="56" width="8" height="8"/>
        <SubTexture name="whole" x="0" y="0" width="64" height="64"/>
        <SubTexture name="outside" x="60" y="0" width="8" height="8"/>
        <SubTexture name="below" x="0" y="57" width="8" height="8"/>
        <SubTexture name="negative" x="-1" y="0" width="8" height="8"/>
        <SubTexture name="flat" x="0" y="0" width="0" height="8"/>
        <SubTexture x="0" y="0" width="8" height="8"/>
        <SubTexture name="turned" x="0" y="0" width="8" height="8" rotated="true"/>
    </TextureAtlas>)",
                             report);
    // Parts that end exactly at the page's right or bottom edge lie on it.
    EXPECT_EQ(atlas.getNames(), (std::vector<std::string>{"corner", "good", "right", "whole"}));
    // One report for each part left out: two cross an edge (60 + 8 = 68 and 57 + 8 = 65, both over
    // 64), one starts at -1, one has no width, one has no name and one is rotated.
    EXPECT_EQ(reports.size(), 6u);
}

TEST_F(TextureAtlasTest, AnUnreadableDescriptionGivesAnEmptyAtlasAndAReport) {
    for (const char* description : {"<TextureAtlas><SubTexture", "<other/>", ""}) {
        // The list belongs to the fixture, so it must be emptied for each description to be
        // counted alone.
        reports.clear();
        const TextureAtlas atlas(page, description, report);
        EXPECT_TRUE(atlas.getNames().empty()) << description;
        EXPECT_EQ(reports.size(), 1u) << description;
    }
}

} // namespace
