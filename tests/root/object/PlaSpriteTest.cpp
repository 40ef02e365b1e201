/*
 * Checks that a sprite which asks for a picture with applyImage is filled once the load settles
 * and emptied again by LuImage::cleanContain, and that the call can also be reached by its name.
 * The picture has to be registered first: an unknown one gives false and one report.
 */
#include "root/object/PlaSprite.h"

#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/media/BitmapFixture.h"
#include "vexa/lumo/media/object/LuBitmapContain.h"

namespace {

using PlaSpriteTest = BitmapFixture;

TEST_F(PlaSpriteTest, ApplyImageShowsThePictureUntilTheContainerIsCleaned) {
    LuImage::add("pic", "ui", "img/small.png");
    auto sprite = std::make_shared<PlaSprite>();
    EXPECT_TRUE(sprite->applyImage("pic", "ui"));
    runtime.settleLoads();
    ASSERT_EQ(sprite->numChildren(), 1u);
    const auto bitmap =
        std::dynamic_pointer_cast<display::Bitmap>(sprite->getChildAt(0))->bitmapData();
    EXPECT_EQ(bitmap->pixels()->pixel(0, 0), 0x00FF00FFu);
    EXPECT_EQ(live(), 1);

    // Cleaning the one container also frees the pixels, so live() falls from 1 to 0.
    LuImage::cleanContain("pic", "ui", sprite);
    EXPECT_EQ(sprite->numChildren(), 0u);
    EXPECT_TRUE(LuImage::getBitmap("pic", "ui")->listContain().empty())
        << "the container goes with its picture";
    EXPECT_EQ(live(), 0);
}

TEST_F(PlaSpriteTest, ApplyImageByNameAndOfAMissingPicture) {
    LuImage::add("pic", "ui", "img/wide.png");
    auto sprite = std::make_shared<PlaSprite>();
    LuFunction::directCall(DynValue(sprite->operation("applyImage")), {"pic", "ui"});
    runtime.settleLoads();
    EXPECT_EQ(sprite->numChildren(), 1u);

    EXPECT_FALSE(sprite->applyImage("none", "ui"));
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0][1], "L'image «none» n'existe pas dans le groupe «ui».");
    // The failed request leaves the picture shown earlier in place.
    EXPECT_EQ(sprite->numChildren(), 1u);
}

} // namespace
