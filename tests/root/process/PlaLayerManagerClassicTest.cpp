/*
 * Drives PlaLayerManager with the classic bitmap display and checks when a layer may open in
 * relation to its pictures. Requests made on the layer are counted by numberBitmap, which falls as
 * pictures arrive, and the layer goes into Def::ROOT when none is left; without such requests it
 * waits for the picture group named by idBitmap. The tests hold file reads back and release them
 * in a chosen order, then compare the scene's journal, the first pixel of each container and the
 * number of live bitmaps.
 */
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "root/Def.h"
#include "root/LayerFixture.h"
#include "root/object/PlaSceneRoot.h"
#include "root/object/PlaSprite.h"
#include "support/ErrorReports.h"
#include "vexa/lumo/media/LuImage.h"

#include <gtest/gtest.h>

namespace {

using Journal = std::vector<std::string>;

// The layers of the classic display: the flag off and the classic layers container in place,
// with picture files of distinct colours.
class PlaLayerManagerClassicTest : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        Def::IS_GPU = false;
        // A fresh container for each test, so index 0 and the child list concern only the layers
        // of that test.
        Def::ROOT = std::make_shared<display::Sprite>();
        for (const auto& [name, colour] : COLOURS) {
            runtime.addFile("pictures/" + name + ".png",
                            TestGpuDisplay::pictureBytes(8, 4, colour));
            LuImage::add(name, "ui", "pictures/" + name + ".png");
        }
        // The baseline is taken last, so bitmaps already alive at the end of the set-up do not
        // count in live().
        liveAtStart = display::BitmapData::liveCount();
    }

    std::shared_ptr<PlaLayer> classicLayer(PropertyBag options = {}) {
        // A classSource given by the caller is replaced, so the journal entries of this layer
        // begin with "A.".
        options.set("classSource", DynValue(scene("A")));
        auto layer = PlaLayerManager::addLayer("A", "scene", DynValue::bag(std::move(options)));
        addOpenTransition(layer);
        return layer;
    }

    // A container in the layer's root, registered as the place of `picture`.
    std::shared_ptr<PlaSprite> place(const std::shared_ptr<PlaLayer>& layer,
                                     const std::string& picture) {
        auto contain = std::make_shared<PlaSprite>();
        // Both steps are needed: the child puts the container on display with the layer, the
        // registration makes the layer wait for the picture.
        layer->target().as<PlaSprite>()->addChild(contain);
        layer->addBitmapContain(DynValue(contain), picture, "ui");
        return contain;
    }

    // Gives 0 unless the container holds exactly one child and that child is a bitmap with pixels.
    // No entry of COLOURS is 0, so 0 can stand for "nothing shown".
    static std::uint32_t colourShown(const display::DisplayObjectContainer& contain) {
        if (contain.numChildren() != 1) {
            return 0;
        }
        const auto bitmap = std::dynamic_pointer_cast<display::Bitmap>(contain.getChildAt(0));
        return bitmap && bitmap->bitmapData()->pixels()
                   ? bitmap->bitmapData()->pixels()->pixel(0, 0)
                   : 0;
    }

    // The picture reads asked for and not answered (the framework's own data files left out).
    std::vector<std::string> pictureReads() const {
        std::vector<std::string> reads;
        for (const std::string& path : runtime.pendingReads()) {
            if (path.starts_with("pictures/")) {
                reads.push_back(path);
            }
        }
        return reads;
    }

    long live() const {
        // The counts are unsigned; without the casts, a drop below the baseline would wrap to a
        // huge number instead of going negative.
        return static_cast<long>(display::BitmapData::liveCount()) - static_cast<long>(liveAtStart);
    }

    // Red sits in the top byte and alpha in the lowest, so opaque red is 0xFF0000FF. The vector
    // keeps its order, which lets a test match containers to colours by index.
    inline static const std::vector<std::pair<std::string, std::uint32_t>> COLOURS = {
        {"red", 0xFF0000FF}, {"green", 0x00FF00FF}, {"blue", 0x0000FFFF}, {"grey", 0x808080FF}};
    std::size_t liveAtStart = 0;
};

TEST_F(PlaLayerManagerClassicTest, ALayerOpensOnlyOnceEveryPerLayerPictureHasArrived) {
    auto layer = classicLayer();
    auto red = place(layer, "red");
    auto green = place(layer, "green");
    // This request has no container to fill but counts like the two others, which makes the 3
    // expected below.
    layer->addBitmap("blue", "ui");
    std::vector<std::uint32_t> seenAtLoad;
    layer->param()->set("unused", 0);
    // The colours are sampled inside the completion call, since a check after the opening could
    // not tell whether the containers were filled before or after it.
    PlaLayerManager::openLayer("A", "scene", "open", DynValue(makeFunction([&] {
                                   seenAtLoad = {colourShown(*red), colourShown(*green)};
                               })));
    EXPECT_EQ(journal, Journal({"A.onOpen"}));
    EXPECT_EQ(layer->numberBitmap(), 3);
    const std::vector<std::string> asked = pictureReads();
    ASSERT_EQ(asked, (std::vector<std::string>{"pictures/red.png", "pictures/green.png",
                                               "pictures/blue.png"}));

    // The last asked first, with frames in between: each arrival counts down, none opens.
    for (std::size_t index = asked.size(); index-- > 1;) {
        // With three reads the index takes the values 2 and 1: blue goes first and leaves a count
        // of 2, then green leaves 1. The condition lowers the index before the body runs, so red,
        // at index 0, stays pending.
        ASSERT_TRUE(runtime.releaseRead(asked[index]));
        runtime.stepFrames(2);
        EXPECT_EQ(layer->numberBitmap(), static_cast<int>(index)) << asked[index];
        EXPECT_EQ(journal, Journal({"A.onOpen"})) << asked[index];
        EXPECT_TRUE(PlaLayerManager::listOpen().empty()) << asked[index];
    }
    EXPECT_EQ(colourShown(*green), 0x00FF00FFu) << "a container fills as its picture arrives";
    EXPECT_EQ(colourShown(*red), 0u);

    ASSERT_TRUE(runtime.releaseRead(asked[0]));
    // No frame is stepped here: the last arrival alone must lead on to the opening.
    runtime.runPosted();
    EXPECT_EQ(journal, Journal({"A.onOpen", "A.onLoad"}));
    EXPECT_EQ(seenAtLoad, (std::vector<std::uint32_t>{0xFF0000FFu, 0x00FF00FFu}))
        << "every container is filled before the completion";
    EXPECT_EQ(layer->numberBitmap(), 0);
    ASSERT_EQ(PlaLayerManager::listOpen().size(), 1u);
    EXPECT_EQ(Def::ROOT->getChildAt(0), layer->target().as<display::DisplayObject>())
        << "shown in the classic layers container";
    EXPECT_EQ(live(), 3);
}

TEST_F(PlaLayerManagerClassicTest, ClosingReleasesTheRequestsAndTheNextOpeningLoadsAgain) {
    // The group named here holds four pictures while the layer requests one, so the count of live
    // bitmaps tells which of the two was loaded.
    auto layer = classicLayer({{"idBitmap", "ui"}});
    auto red = place(layer, "red");
    PlaLayerManager::openLayer("A", "scene", "open");
    runtime.settleLoads();
    runtime.stepFrames(11);
    EXPECT_EQ(journal, Journal({"A.onOpen", "A.onLoad", "A.onDisplay"}));
    EXPECT_EQ(live(), 1) << "with per-layer requests the group gets no load of its own";

    PlaLayerManager::closeLayer("A", "scene", "open");
    runtime.stepFrames(11);
    EXPECT_EQ(colourShown(*red), 0u);
    EXPECT_EQ(live(), 0) << "pixels freed once the layer has gone";
    EXPECT_TRUE(Def::ROOT->children().empty());

    journal.clear();
    PlaLayerManager::openLayer("A", "scene", "open");
    // Closing gave up the pixels but not the registration, so red is read again and fills the same
    // container without a second call of place().
    EXPECT_EQ(pictureReads(), std::vector<std::string>{"pictures/red.png"});
    EXPECT_EQ(journal, Journal({"A.onOpen"}));
    runtime.settleLoads();
    EXPECT_EQ(journal, Journal({"A.onOpen", "A.onLoad"}));
    EXPECT_EQ(colourShown(*red), 0xFF0000FFu);
}

TEST_F(PlaLayerManagerClassicTest, WithoutRequestsTheLayerWaitsForItsWholePictureGroup) {
    for (const auto& [name, colour] : COLOURS) {
        LuImage::add(name, "scenery", "pictures/" + name + ".png");
    }
    auto layer = classicLayer({{"idBitmap", "scenery"}});
    std::vector<std::shared_ptr<PlaSprite>> places;
    for (const auto& [name, colour] : COLOURS) {
        places.push_back(std::make_shared<PlaSprite>());
        // The container is registered with LuImage and not with the layer, so the layer has no
        // request of its own and must wait for the group.
        LuImage::addContain(DynValue(places.back()), name, "scenery");
    }
    PlaLayerManager::openLayer("A", "scene", "open");
    const std::vector<std::string> asked = pictureReads();
    ASSERT_EQ(asked.size(), 4u);
    for (std::size_t index = asked.size(); index-- > 1;) {
        runtime.releaseRead(asked[index]);
        runtime.runPosted();
    }
    EXPECT_EQ(journal, Journal({"A.onOpen"}));
    runtime.releaseRead(asked[0]);
    runtime.runPosted();
    EXPECT_EQ(journal, Journal({"A.onOpen", "A.onLoad"}));
    for (std::size_t index = 0; index < places.size(); ++index) {
        EXPECT_EQ(colourShown(*places[index]), COLOURS[index].second);
    }
}

TEST_F(PlaLayerManagerClassicTest, APictureThatFailsIsReportedOnceAndDoesNotHoldTheLayerBack) {
    // Takes the place of the bytes registered in SetUp, so red has a file but no picture can be
    // made from it.
    runtime.addFile("pictures/red.png", "not a picture");
    auto layer = classicLayer();
    auto red = place(layer, "red");
    auto green = place(layer, "green");
    PlaLayerManager::openLayer("A", "scene", "open");
    runtime.settleLoads();
    EXPECT_EQ(journal, Journal({"A.onOpen", "A.onLoad"}));
    EXPECT_EQ(colourShown(*red), 0u);
    EXPECT_EQ(colourShown(*green), 0x00FF00FFu);
    const auto reports = errorReports(runtime.logLines());
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                            [](const auto& report) {
                                return report[0] == "Erreur dans la fonction load() de LuImage";
                            }),
              1);
}

TEST_F(PlaLayerManagerClassicTest, PicturesShownAlreadyCountAsArrived) {
    auto layer = classicLayer();
    auto red = place(layer, "red");
    // The container is filled before the opening, so openLayer finds nothing to wait for and
    // reaches onLoad before it returns.
    LuImage::applyContain("red", "ui", red);
    runtime.settleLoads();
    PlaLayerManager::openLayer("A", "scene", "open");
    EXPECT_EQ(journal, Journal({"A.onOpen", "A.onLoad"}));
    EXPECT_TRUE(pictureReads().empty());
    EXPECT_EQ(red->numChildren(), 1u) << "not filled twice";
}

TEST_F(PlaLayerManagerClassicTest, TheLayerRootIsMaskedToTheScreen) {
    auto layer = classicLayer();
    auto root = layer->target().as<PlaSceneRoot>();
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->mask());
    EXPECT_DOUBLE_EQ(root->mask()->width(), 1280);
    EXPECT_DOUBLE_EQ(root->mask()->height(), 800);
    ASSERT_TRUE(root->clipRect());
    EXPECT_EQ(*root->clipRect(), (display::Rectangle{0, 0, 1280, 800}));
    auto inside = std::make_shared<display::Quad>(100, 100);
    auto outside = std::make_shared<display::Quad>(100, 100);
    // This quad covers x from 1300 to 1400, beyond the screen's 1280. The point (1350, 50) lies on
    // it, so a hit test that ignored the clip would return it.
    outside->setX(1300);
    root->addChild(inside);
    root->addChild(outside);
    EXPECT_EQ(root->hitTest({50, 50}), inside.get());
    EXPECT_EQ(root->hitTest({1350, 50}), nullptr) << "nothing takes touches outside the screen";
}

TEST_F(PlaLayerManagerClassicTest, ALayerClosedWhileItsPicturesLoadIsNeverShown) {
    auto layer = classicLayer();
    auto red = place(layer, "red");
    PlaLayerManager::openLayer("A", "scene", "open");
    PlaLayerManager::closeLayer("A", "scene", "open");
    // The read is answered only after the close, so this plays the arrival of a picture whose
    // opening has been given up.
    runtime.settleLoads();
    runtime.stepFrames(12);
    EXPECT_EQ(journal, Journal({"A.onOpen", "A.onClose", "A.onUnload"}));
    EXPECT_TRUE(PlaLayerManager::listOpen().empty());
    EXPECT_TRUE(Def::ROOT->children().empty());
    EXPECT_EQ(layer->numberBitmap(), 1) << "the abandoned opening counts nothing down";
}

} // namespace
