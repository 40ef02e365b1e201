/*
 * Checks PlaSpriteStr, a container that builds images from registered textures, and PlaQuadStr, a
 * plain coloured rectangle. The fixture registers two small textures through Lu2StrBitmap, and
 * applyImage then finds them by name and group and appends the resulting image as a child.
 */
#include "root/gpu/PlaSpriteStr.h"

#include "root/gpu/PlaQuadStr.h"
#include "support/PixelTextureSource.h"
#include "support/TestRuntime.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"

#include <gtest/gtest.h>

namespace {

// Textures registered under a group of the test's own, with their pictures already given.
class PlaSpriteStrTest : public testing::Test {
protected:
    // Each test gets a new fixture and therefore a new group, "sprite_1", then "sprite_2", so
    // names registered by an earlier test cannot be found by mistake.
    PlaSpriteStrTest() : group("sprite_" + std::to_string(++groups)) {
        give("panel", 40, 20);
        give("icon", 10, 30);
    }
    void give(const std::string& name, int width, int height) {
        Lu2StrBitmap::add(name, group, name + ".png")
            ->setTexture(display::Texture::fromSource(
                PixelTextureSource::filled(width, height, 0xFFFFFFFF)));
    }

    // Static so that the count goes on from one fixture object to the next; an ordinary member
    // would give each test the same group.
    static inline int groups = 0;
    TestRuntime runtime;
    std::string group;
    std::shared_ptr<PlaSpriteStr> sprite = std::make_shared<PlaSpriteStr>();
};

TEST_F(PlaSpriteStrTest, IsAContainerWithAParamBagOfItsOwn) {
    EXPECT_EQ(sprite->kindName(), "PlaSpriteStr");
    ASSERT_NE(sprite->param(), nullptr);
    // The property must hand out the very same bag as param(), since a copy would lose what is
    // written through it.
    EXPECT_TRUE(sprite->getProperty("param").identical(DynValue(sprite->param())));
    EXPECT_NE(std::make_shared<PlaSpriteStr>()->param(), sprite->param());
    sprite->setClipRect(display::Rectangle{0, 0, 5, 5});
    EXPECT_TRUE(sprite->clipRect().has_value());
}

TEST_F(PlaSpriteStrTest, AppliedImagesComeLastWithTheirTextureNames) {
    sprite->addChild(std::make_shared<PlaQuadStr>(1, 1, 0));
    auto panel = sprite->applyImage("panel", group);
    auto icon = sprite->applyImage("icon", group);
    ASSERT_EQ(sprite->numChildren(), 3u);
    EXPECT_EQ(sprite->getChildAt(1), panel);
    EXPECT_EQ(sprite->getChildAt(2), icon);
    EXPECT_EQ(panel->textureId(), "panel");
    EXPECT_EQ(panel->textureGroup(), group);
    EXPECT_DOUBLE_EQ(panel->width(), 40);
    EXPECT_EQ(panel->texture(), Lu2StrBitmap::getTexture("panel", group)->texture());
    // Plain applyImage leaves the pivot alone; moving it is left to applyImageAndForcePivot.
    EXPECT_DOUBLE_EQ(sprite->pivotX(), 0);
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(PlaSpriteStrTest, ForcingThePivotCentresItOnTheContainersOwnBounds) {
    sprite->setScaleX(2);
    sprite->setX(100);
    sprite->applyImage("panel", group);
    sprite->applyImageAndForcePivot("icon", group);
    // The 40 x 20 panel and the 10 x 30 icon together cover 40 x 30, so the pivot is 20, 15. It is
    // measured in the container's own coordinates, which is why the scale of 2 does not make it
    // 40.
    EXPECT_DOUBLE_EQ(sprite->pivotX(), 20);
    EXPECT_DOUBLE_EQ(sprite->pivotY(), 15);
    // Its middle now stands where its position is.
    const display::Rectangle bounds = sprite->getBounds(nullptr);
    // Scaled by 2, the content is 80 wide and runs from 60 to 140 around the x of 100.
    EXPECT_DOUBLE_EQ(bounds.x + bounds.width / 2, 100);
    EXPECT_DOUBLE_EQ(bounds.y + bounds.height / 2, 0);
}

TEST_F(PlaSpriteStrTest, AMissingTextureIsReportedAndTheImageStillComes) {
    // A wrong name gives an image and not null, so callers can go on using the result; the log is
    // where the mistake shows.
    auto missing = sprite->applyImage("nothing", group);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(sprite->numChildren(), 1u);
    EXPECT_EQ(missing->textureId(), "nothing");
    EXPECT_TRUE(runtime.logContains("La Texture «nothing» n'existe pas"));
}

TEST(PlaQuadStrTest, IsASolidRectangleWithAParamBag) {
    auto quad = std::make_shared<PlaQuadStr>(30, 10, 0x00FF00, false);
    EXPECT_EQ(quad->kindName(), "PlaQuadStr");
    EXPECT_DOUBLE_EQ(quad->width(), 30);
    EXPECT_DOUBLE_EQ(quad->height(), 10);
    EXPECT_EQ(quad->color(), 0x00FF00u);
    EXPECT_FALSE(quad->premultipliedAlpha());
    // The fourth argument is optional and defaults to premultiplied alpha.
    EXPECT_TRUE(std::make_shared<PlaQuadStr>(1, 1, 0)->premultipliedAlpha());
    ASSERT_NE(quad->param(), nullptr);
    EXPECT_TRUE(quad->param()->empty());
}

} // namespace
