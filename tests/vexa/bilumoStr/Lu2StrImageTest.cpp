/*
 * Checks an image element that remembers the name and group of its texture and can fetch that
 * texture from the registry again. `applyTexture()` looks the pair up at the time of the call, so
 * an element made earlier picks up a texture replaced since. An unregistered name gives the
 * fallback, while an element without a name keeps what it shows.
 */
#include "vexa/bilumoStr/Lu2StrImage.h"

#include "vexa/bilumoStr/TextureRegistryFixture.h"

#include <gtest/gtest.h>

namespace {

class Lu2StrImageTest : public TextureRegistryFixture {
protected:
    // Gives a new texture on each call, so tests can tell two pictures apart by pointer as well as
    // by size.
    std::shared_ptr<display::Texture> pictureOf(int width, int height) {
        return display::Texture::fromSource(
            runtime.gpu().createTexture(display::PixelBuffer(width, height)));
    }
};

TEST_F(Lu2StrImageTest, CarriesItsTextureNameGroupAndAParamBagOfItsOwn) {
    auto image = std::make_shared<Lu2StrImage>(pictureOf(3, 2), "title", "scene");
    EXPECT_EQ(image->kindName(), "Lu2StrImage");
    EXPECT_EQ(image->textureId(), "title");
    EXPECT_EQ(image->textureGroup(), "scene");
    EXPECT_EQ(image->getProperty("textureId").text(), "title");
    EXPECT_EQ(image->getProperty("textureGroup").text(), "scene");
    EXPECT_DOUBLE_EQ(image->getProperty("width").toNumber(), 3);
    ASSERT_NE(image->param(), nullptr);
    EXPECT_TRUE(image->param()->empty());
    const dyn::BagRef bag = image->param();
    image->setTexture(pictureOf(5, 5));
    EXPECT_EQ(image->param(), bag); // never replaced

    auto plain = std::make_shared<Lu2StrImage>(pictureOf(1, 1));
    EXPECT_EQ(plain->textureId(), "");
    EXPECT_EQ(plain->textureGroup(), "");
    EXPECT_NE(plain->param(), image->param());
}

TEST_F(Lu2StrImageTest, ApplyTextureTakesTheTextureTheRegistryHoldsNow) {
    const std::string group = freshGroup();
    auto record = Lu2StrBitmap::add("logo", group, "logo.png");
    record->setTexture(pictureOf(4, 4));
    auto image = Lu2StrBitmap::getImage("logo", group);
    // The scale belongs to the element and must survive the change of texture: the width goes from
    // 4 * 2 = 8 to 6 * 2 = 12, and the height from 4 to 3.
    image->setScaleX(2);
    record->setTexture(pictureOf(6, 3));
    EXPECT_EQ(image->applyTexture(), record->texture());
    EXPECT_EQ(image->texture(), record->texture());
    EXPECT_DOUBLE_EQ(image->width(), 12); // the new size, under the element's own scale
    EXPECT_DOUBLE_EQ(image->height(), 3);
    EXPECT_EQ(reportCount(), 0);
}

TEST_F(Lu2StrImageTest, ApplyTextureOfAMissingNameTakesTheFallback) {
    std::shared_ptr<display::Texture> fallback = giveFallback();
    // Nothing is added under this name and group, so the lookup fails, is reported once and yields
    // the fallback.
    auto image = std::make_shared<Lu2StrImage>(pictureOf(2, 2), "gone", freshGroup("absent"));
    EXPECT_EQ(image->applyTexture(), fallback);
    EXPECT_EQ(image->texture(), fallback);
    EXPECT_EQ(reportCount(), 1);
}

TEST_F(Lu2StrImageTest, ApplyTextureWithoutANameReportsAndKeepsTheTextureShown) {
    std::shared_ptr<display::Texture> shown = pictureOf(2, 2);
    auto image = std::make_shared<Lu2StrImage>(shown);
    image->setName("badge");
    // Null here means that no lookup could be made, unlike a missing name, which returns the
    // fallback.
    EXPECT_EQ(image->applyTexture(), nullptr);
    EXPECT_EQ(image->texture(), shown);
    const std::string rule(61, '-');
    EXPECT_EQ(
        runtime.logLines(),
        (std::vector<std::string>{
            rule, "Erreur dans la fonction applyTexture() de Lu2StrImage",
            "L'image nommé « badge » ne peut pas chargée sa texture car ",
            "cette dernière n'a pas été donnée dans sa valeur d'identifiant de texture.", rule}));
}

} // namespace
