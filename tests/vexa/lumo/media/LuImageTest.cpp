/*
 * Checks how LuImage loads pictures, shares their pixels and places them in containers. A picture
 * is added to a group, containers are registered for it, and an apply call starts the read; the
 * test then releases reads and runs the posted work, so it decides when and in which order results
 * arrive. Pictures with the same path share one pixel buffer, which lives as long as a picture
 * still needs it. The tests follow that through live(), the elements in each container, the notes
 * in `journal` and the reports in the log.
 */
#include "vexa/lumo/media/BitmapFixture.h"
#include "vexa/lumo/media/object/LuBitmapContain.h"
#include "vexa/lumo/media/object/LuBitmapGroup.h"

namespace {

using Strings = std::vector<std::string>;

class LuImageTest : public BitmapFixture {};

// Follows one pixel buffer from its read to its release. Two pictures of different names use it
// because the cache goes by full path, prefix included, and not by picture name.
TEST_F(LuImageTest, PicturesOfOnePathShareOnePixelBufferFreedWithTheLastContainer) {
    LuImage::pathInit = "img/";
    ASSERT_TRUE(LuImage::add("first", "ui", "wide.png"));
    ASSERT_TRUE(LuImage::add("second", "ui", "wide.png"));
    auto a = container();
    auto b = container();
    ASSERT_TRUE(LuImage::addContain(DynValue(a), "first", "ui"));
    ASSERT_TRUE(LuImage::addContain(DynValue(b), "second", "ui"));

    EXPECT_TRUE(LuImage::applyBitmap("first", "ui"));
    EXPECT_EQ(runtime.pendingReads(), Strings{"img/wide.png"}) << "the prefix comes first";
    EXPECT_EQ(runtime.files().pendingKinds(), std::vector<TestFiles::Kind>{TestFiles::Kind::Bytes})
        << "a picture is read as bytes";
    EXPECT_TRUE(shown(*a).empty()) << "nothing arrives inside the call";
    // Only here does the read finish and the element appear. Code that calls applyBitmap() on a
    // path not yet cached cannot count on a filled container when it returns.
    runtime.settleLoads();
    EXPECT_EQ(colourShown(*a), 0xFF0000FFu);
    EXPECT_EQ(live(), 1);

    // The path is loaded already, so the container is filled inside the call, without a read or a
    // second decode.
    EXPECT_TRUE(LuImage::applyBitmap("second", "ui"));
    EXPECT_TRUE(runtime.pendingReads().empty()) << "the cached path is not read again";
    ASSERT_EQ(shown(*b).size(), 1u) << "filled at once from the cache";
    EXPECT_EQ(shown(*b)[0]->bitmapData(), shown(*a)[0]->bitmapData());
    EXPECT_EQ(runtime.gpu().decodesAsked(), 1);
    EXPECT_EQ(live(), 1);
    // The list has one entry for each loaded picture, not for each path, so the shared path stands
    // in it twice.
    EXPECT_EQ(LuImage::listBitmapLoadByPath(), (Strings{"img/wide.png", "img/wide.png"}));

    LuImage::cleanContain("first", "ui", a);
    EXPECT_TRUE(shown(*a).empty());
    EXPECT_EQ(live(), 1) << "the other picture still shows the pixels";
    EXPECT_TRUE(shown(*b)[0]->texture()->isDrawable());
    EXPECT_EQ(LuImage::listBitmapLoadByPath(), Strings{"img/wide.png"});

    // Holding the element separates two events: the pixels are freed because no picture uses them
    // any more, not because the last element was destroyed. A holder of an old element must expect
    // its texture to be undrawable.
    const auto kept = shown(*b)[0];
    LuImage::cleanContain("second", "ui", b);
    EXPECT_TRUE(shown(*b).empty());
    EXPECT_EQ(live(), 0) << "freed with the last container";
    EXPECT_FALSE(kept->texture()->isDrawable()) << "even while an element is still held";
    EXPECT_TRUE(LuImage::listBitmapLoadByBitmap().empty());
    EXPECT_FALSE(LuImage::getBitmap("second", "ui")->pro().bitmapData);
}

// Here the second picture is asked for before the first has filled the cache, so it has to join
// the read under way. Without that, one path would be read and decoded twice and leave two
// buffers.
TEST_F(LuImageTest, PicturesOfOnePathLoadedTogetherShareOneReadAndOneCopy) {
    LuImage::add("first", "ui", "img/wide.png");
    LuImage::add("second", "ui", "img/wide.png");
    auto a = container();
    auto b = container();
    LuImage::addContain(DynValue(a), "first", "ui");
    LuImage::addContain(DynValue(b), "second", "ui");
    EXPECT_TRUE(LuImage::applyGroup("ui"));
    EXPECT_EQ(runtime.pendingReads(), Strings{"img/wide.png"});
    // isLoaded is true while a load is under way and false again once it has finished, as the
    // check after settleLoads() shows.
    EXPECT_TRUE(LuImage::getBitmap("second", "ui")->info().isLoaded) << "waits for that read";
    runtime.settleLoads();
    EXPECT_EQ(runtime.gpu().decodesAsked(), 1);
    EXPECT_FALSE(LuImage::getBitmap("second", "ui")->info().isLoaded);
    ASSERT_EQ(shown(*a).size(), 1u);
    ASSERT_EQ(shown(*b).size(), 1u);
    EXPECT_EQ(shown(*a)[0]->bitmapData(), shown(*b)[0]->bitmapData());
    EXPECT_EQ(live(), 1);
    LuImage::cleanGroup("ui");
    EXPECT_EQ(live(), 0);
}

// The placement at the end of a load goes through the registered containers, not only the one
// named in the call. That is why b is filled although its own applyContain() returned false, and
// why the completion call comes once.
TEST_F(LuImageTest, AContainerAskedForDuringTheLoadIsFilledAtItsCompletion) {
    LuImage::add("pic", "ui", "img/small.png");
    auto a = container();
    auto b = container();
    LuImage::addContain(DynValue(a), "pic", "ui");
    LuImage::addContain(DynValue(b), "pic", "ui");
    EXPECT_TRUE(
        LuImage::applyContain("pic", "ui", a, DynValue::bag({{"callComplete", noting("done")}})));
    EXPECT_TRUE(LuImage::getBitmap("pic", "ui")->info().isLoaded);
    EXPECT_FALSE(LuImage::applyContain("pic", "ui", b)) << "a load is under way";
    EXPECT_EQ(runtime.pendingReads().size(), 1u);
    runtime.settleLoads();
    EXPECT_EQ(colourShown(*a), 0x00FF00FFu);
    EXPECT_EQ(colourShown(*b), 0x00FF00FFu);
    EXPECT_EQ(journal, Strings{"done pic"});
    EXPECT_FALSE(LuImage::getBitmap("pic", "ui")->info().isLoaded);

    // False also means there was nothing to do. A container that already shows the picture must
    // not receive a second element.
    EXPECT_FALSE(LuImage::applyBitmap("pic", "ui")) << "every container shows it";
    EXPECT_EQ(shown(*a).size(), 1u) << "no second element";
}

// One row of the size table: the options given at the three levels and the element size expected
// from them. An empty bag means that the level sets nothing.
struct SizeCase {
    const char* file;
    PropertyBag group;
    PropertyBag picture;
    PropertyBag contain;
    double width;
    double height;
};

TEST_F(LuImageTest, ElementsTakeTheSizeOfTheGroupThenThePictureThenTheContainer) {
    // With one measure given, the other follows the proportions of the file. In the 400 by 100
    // picture sizeMax 200 sets the longer side, giving 200 by 50, and sizeMin 50 sets the shorter
    // side with the same result. A width of 0 cancels the inherited 100, so the height 10 alone
    // decides and gives 40 by 10. Two measures together are taken as they are, even if they
    // distort the picture.
    const std::vector<SizeCase> cases = {
        {"img/small.png", {}, {}, {}, 40, 20},
        {"img/small.png", {}, {}, {{"width", 100}, {"height", 50}}, 100, 50},
        {"img/wide.png", {}, {}, {{"sizeMax", 200}}, 200, 50},
        {"img/wide.png", {}, {}, {{"sizeMin", 50}}, 200, 50},
        {"img/square.png", {}, {}, {{"sizeMax", 60}}, 60, 60},
        {"img/wide.png", {{"width", 100}}, {}, {}, 100, 25},
        {"img/wide.png", {{"width", 100}}, {{"height", 10}, {"width", 0}}, {}, 40, 10},
        {"img/wide.png",
         {{"width", 100}},
         {{"height", 10}},
         {{"width", 20}, {"height", 20}},
         20,
         20},
    };
    int index = 0;
    for (const SizeCase& test : cases) {
        // Each row gets its own group, because the name "pic" can be added only once per group and
        // the group options must not reach the next row.
        const std::string group = "g" + std::to_string(index++);
        LuImage::addGroup(group, DynValue::bag(test.group));
        LuImage::add("pic", group, test.file, DynValue::bag(test.picture));
        auto target = container();
        LuImage::addContain(DynValue(target), "pic", group, DynValue::bag(test.contain));
        LuImage::applyGroup(group);
        runtime.settleLoads();
        ASSERT_EQ(shown(*target).size(), 1u) << group;
        EXPECT_DOUBLE_EQ(shown(*target)[0]->width(), test.width) << group;
        EXPECT_DOUBLE_EQ(shown(*target)[0]->height(), test.height) << group;
    }
}

// An explicit false in the container has to win over the group's true, so false must not be
// treated like a missing key.
TEST_F(LuImageTest, TheGroupSmoothingReachesTheElementUnlessTheContainerSaysOtherwise) {
    LuImage::addGroup("ui", DynValue::bag({{"smooth", true}}));
    LuImage::add("pic", "ui", "img/small.png");
    auto smooth = container();
    auto sharp = container();
    LuImage::addContain(DynValue(smooth), "pic", "ui");
    LuImage::addContain(DynValue(sharp), "pic", "ui", DynValue::bag({{"smooth", false}}));
    LuImage::applyBitmap("pic", "ui");
    runtime.settleLoads();
    EXPECT_TRUE(shown(*smooth)[0]->smoothing());
    EXPECT_FALSE(shown(*sharp)[0]->smoothing());
}

// Two separate applyBitmap() calls form one batch through the common idLoad. The group calls
// follow the batch, and the others follow each picture.
TEST_F(LuImageTest, ProgressIsReportedPerPictureAndPerBatchAndTheBatchCompletesOnce) {
    LuImage::add("a", "ui", "img/small.png");
    LuImage::add("b", "ui", "img/wide.png");
    // direct lets a picture load although no container is registered for it; without it these two
    // would have nothing to load for.
    const DynValue options = DynValue::bag({{"direct", true},
                                            {"idLoad", "batch"},
                                            {"callProgress", noting("progress")},
                                            {"callComplete", noting("complete")},
                                            {"callProgressGroup", noting("batch")},
                                            {"callCompleteGroup", noting("all")}});
    EXPECT_TRUE(LuImage::applyBitmap("a", "ui", options));
    EXPECT_TRUE(LuImage::applyBitmap("b", "ui", options));
    // Releases b ahead of a although it was asked for second. The batch then stands at 100 and 0,
    // a mean of 50, and must not complete yet.
    ASSERT_TRUE(runtime.releaseRead("img/wide.png"));
    runtime.runPosted();
    EXPECT_EQ(journal, (Strings{"progress 100 b", "batch 50", "complete b"}))
        << "the batch's mean counts the picture still at 0";
    EXPECT_EQ(LuImage::getBitmap("b", "ui")->info().load, 100);
    runtime.settleLoads();
    // The order within one arrival is fixed: the picture's progress, the batch's progress, the
    // picture's completion and, after the last picture only, the completion of the batch.
    EXPECT_EQ(journal, (Strings{"progress 100 b", "batch 50", "complete b", "progress 100 a",
                                "batch 100", "complete a", "all"}));
    EXPECT_EQ(live(), 2) << "direct loads keep their pixels without a container";
}

// The error call comes for each failed attempt, while the report is written only when no
// replacement is left to try. The first picture therefore gives one error call and no report, the
// second two calls and one report.
TEST_F(LuImageTest, AFailedLoadRetriesOnceFromItsReplacementPathThenReports) {
    LuImage::add("pic", "ui", "img/missing.png");
    auto target = container();
    LuImage::addContain(DynValue(target), "pic", "ui");
    LuImage::applyBitmap(
        "pic", "ui",
        DynValue::bag({{"pathReplace", "img/small.png"}, {"callError", noting("error")}}));
    runtime.settleLoads();
    EXPECT_EQ(journal, Strings{"error pic"});
    EXPECT_EQ(colourShown(*target), 0x00FF00FFu) << "shown from the replacement";
    EXPECT_TRUE(reports().empty());

    LuImage::add("other", "ui", "img/absent.png");
    auto empty = container();
    LuImage::addContain(DynValue(empty), "other", "ui");
    LuImage::applyBitmap(
        "other", "ui",
        DynValue::bag({{"pathReplace", "img/gone.png"}, {"callError", noting("error")}}));
    runtime.settleLoads();
    EXPECT_EQ(journal, (Strings{"error pic", "error other", "error other"}));
    ASSERT_EQ(reports().size(), 1u) << "reported once, after the retry";
    // The report names the path tried last, the replacement, and not the path the picture was
    // added with.
    EXPECT_EQ(
        reports()[0],
        (Strings{"Erreur dans la fonction load() de LuImage",
                 "Erreur lors du chargement de l'image «other» dans le groupe «ui» au lien : ",
                 "img/gone.png"}));
    EXPECT_TRUE(shown(*empty).empty());
}

// The file can be read but not decoded, so the failure comes after a successful read. It still has
// to count as finished in the batch, or the group completion would never come.
TEST_F(LuImageTest, APictureThatDoesNotDecodeIsReportedOnceAndItsBatchStillCompletes) {
    LuImage::add("bad", "ui", "img/broken.png");
    LuImage::add("good", "ui", "img/small.png");
    auto bad = container();
    auto good = container();
    LuImage::addContain(DynValue(bad), "bad", "ui");
    LuImage::addContain(DynValue(good), "good", "ui");
    LuImage::applyGroup("ui", DynValue::bag({{"callCompleteGroup", noting("all")}}));
    runtime.releaseRead("img/small.png");
    runtime.runPosted();
    EXPECT_TRUE(journal.empty()) << "the broken picture is still reading";
    runtime.settleLoads();
    EXPECT_EQ(journal, Strings{"all"});
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_TRUE(shown(*bad).empty());
    EXPECT_EQ(colourShown(*good), 0x00FF00FFu);
    // Only the good picture holds pixels; the failed decode leaves no buffer behind.
    EXPECT_EQ(live(), 1);
}

// applyGroup() returns false when it starts no load, yet still gives the completion call, so a
// caller waiting for it is not left hanging. This holds for a group with only inactive pictures
// and for one whose containers are already filled.
TEST_F(LuImageTest, AGroupWithNothingToLoadCompletesAtOnce) {
    LuImage::add("off", "ui", "img/small.png", DynValue::bag({{"active", false}}));
    auto target = container();
    LuImage::addContain(DynValue(target), "off", "ui");
    EXPECT_FALSE(LuImage::applyGroup("ui", DynValue::bag({{"callComplete", noting("none")}})));
    EXPECT_EQ(journal, Strings{"none"});
    EXPECT_TRUE(runtime.pendingReads().empty()) << "inactive pictures stay out of group loads";

    LuImage::add("on", "shown", "img/small.png");
    auto filled = container();
    LuImage::addContain(DynValue(filled), "on", "shown");
    LuImage::applyGroup("shown");
    runtime.settleLoads();
    // Clears the earlier note so that the next check sees only the call from the second
    // applyGroup().
    journal.clear();
    EXPECT_FALSE(LuImage::applyGroup("shown", DynValue::bag({{"callComplete", noting("shown")}})));
    EXPECT_EQ(journal, Strings{"shown"});
}

// Eight calls each leave one report, in the order made, and the indexes below rely on that. The
// getBitmap() lookup of a missing picture is one of them, so moving or adding a call shifts the
// later indexes.
TEST_F(LuImageTest, MissingGroupsPicturesAndTargetsAreReportedAndChangeNothing) {
    auto target = container();
    EXPECT_FALSE(LuImage::applyGroup("nowhere"));
    EXPECT_FALSE(LuImage::applyBitmap("pic", "nowhere"));
    LuImage::addGroup("ui");
    EXPECT_FALSE(LuImage::addContain(DynValue(target), "pic", "ui"));
    EXPECT_EQ(LuImage::getBitmap("pic", "ui"), nullptr);
    LuImage::add("pic", "ui", "img/small.png");
    EXPECT_FALSE(LuImage::add("pic", "ui", "img/wide.png"));
    EXPECT_FALSE(LuImage::addContain(DynValue::null(), "pic", "ui"));
    EXPECT_FALSE(LuImage::addContain(DynValue("text"), "pic", "ui"));
    EXPECT_TRUE(LuImage::addContain(DynValue(target), "pic", "ui"));
    // Registering the same container twice is reported but returns true, unlike the other
    // refusals: the container is registered, as the caller wanted, and the list still holds it
    // once.
    EXPECT_TRUE(LuImage::addContain(DynValue(target), "pic", "ui")) << "reported, no change";

    const auto found = reports();
    ASSERT_EQ(found.size(), 8u);
    EXPECT_EQ(found[0], (Strings{"Erreur dans la fonction applyGroup() de LuImage",
                                 "Le groupe «nowhere» n'existe pas."}));
    EXPECT_EQ(found[2], (Strings{"Erreur dans la fonction addContain() de LuBitmap",
                                 "L'image «pic» n'existe pas dans le groupe «ui»."}));
    EXPECT_EQ(found[4], (Strings{"Erreur dans la fonction add() de LuImage",
                                 "L'Image de nom «pic» existe déjà dans le groupe «ui»",
                                 "son lien est : img/small.png", "lien tenté : img/wide.png"}));
    EXPECT_EQ(found[5],
              (Strings{"Erreur dans la fonction addContain() de LuImage",
                       "Pour l'image «pic» dans «ui»", "Le target ne doit pas être null."}));
    EXPECT_EQ(
        found[6],
        (Strings{"Erreur dans la fonction addContain() de LuImage", "Pour l'image «pic» dans «ui»",
                 "Le type du target String n'est pas utilisable comme conteneur."}));
    EXPECT_EQ(found[7], (Strings{"Erreur dans la fonction addContain() de LuImage",
                                 "Le target de type [object Sprite] existe déjà dans l'élément ",
                                 "«pic» du groupe «ui»"}));
    EXPECT_EQ(LuImage::getBitmap("pic", "ui")->listContain().size(), 1u);
    EXPECT_EQ(LuImage::getBitmap("pic", "ui")->info().path, "img/small.png");
    EXPECT_TRUE(runtime.pendingReads().empty());
}

// The read cannot be taken back, so its result arrives for a picture that is already marked as
// deleted. It must then be dropped: no element, no kept pixels, and no picture missing from the
// batch count.
TEST_F(LuImageTest, APictureRemovedDuringItsLoadTakesNoPixels) {
    LuImage::add("pic", "ui", "img/small.png");
    auto target = container();
    LuImage::addContain(DynValue(target), "pic", "ui");
    LuImage::applyBitmap("pic", "ui", DynValue::bag({{"callCompleteGroup", noting("all")}}));
    // Keeps the picture alive past its removal so that its state can be read; getBitmap() would no
    // longer find it.
    const auto bitmap = LuImage::getBitmap("pic", "ui");
    LuImage::removeBitmap("pic", "ui");
    EXPECT_TRUE(bitmap->info().isDeleted);
    EXPECT_TRUE(LuImage::getGroup("ui")->listByName().empty());
    runtime.settleLoads();
    EXPECT_TRUE(shown(*target).empty());
    EXPECT_FALSE(bitmap->pro().bitmapData);
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(journal, Strings{"all"}) << "its batch still completes";
}

// Registration does not keep a container alive. One that has been destroyed during the load is
// taken off the list when the elements are placed, and the other is filled as usual.
TEST_F(LuImageTest, AContainerThatIsGoneIsUnregisteredAtThePlacement) {
    LuImage::add("pic", "ui", "img/small.png");
    auto kept = container();
    auto dropped = container();
    LuImage::addContain(DynValue(kept), "pic", "ui");
    LuImage::addContain(DynValue(dropped), "pic", "ui");
    LuImage::applyBitmap("pic", "ui");
    // The test held the only owning pointer, so the container is destroyed here while the read is
    // still pending.
    dropped.reset();
    runtime.settleLoads();
    const auto bitmap = LuImage::getBitmap("pic", "ui");
    ASSERT_EQ(bitmap->listContain().size(), 1u);
    EXPECT_EQ(bitmap->listContainByInstance()[0], kept);
    EXPECT_EQ(colourShown(*kept), 0x00FF00FFu);
}

// A container that was never registered must not release anything: the shown picture, its entry in
// the load list and its buffer all stay.
TEST_F(LuImageTest, CleaningOrRemovingAnUnregisteredContainerLeavesTheRestAlone) {
    LuImage::add("pic", "ui", "img/small.png");
    auto target = container();
    LuImage::addContain(DynValue(target), "pic", "ui");
    LuImage::applyBitmap("pic", "ui");
    runtime.settleLoads();
    auto stranger = container();
    LuImage::cleanContain("pic", "ui", stranger);
    LuImage::removeContain("pic", "ui", stranger);
    EXPECT_EQ(colourShown(*target), 0x00FF00FFu);
    EXPECT_EQ(LuImage::listBitmapLoadByPath(), Strings{"img/small.png"});
    EXPECT_EQ(live(), 1);

    // Removing the registered container takes its element out, drops the registration and, as it
    // was the last one, frees the pixels.
    LuImage::removeContain("pic", "ui", target);
    EXPECT_TRUE(shown(*target).empty());
    EXPECT_TRUE(LuImage::getBitmap("pic", "ui")->listContain().empty());
    EXPECT_EQ(live(), 0);
}

// applyContainDirect() registers the container and loads in one call, without an earlier
// addContain(). The registration carries autoRemove, so cleaning it also takes it off the
// picture's list.
TEST_F(LuImageTest, ADirectContainerGoesWithItsPictureWhenCleaned) {
    LuImage::add("pic", "ui", "img/small.png");
    auto target = container();
    EXPECT_TRUE(LuImage::applyContainDirect("pic", "ui", target));
    runtime.settleLoads();
    EXPECT_EQ(colourShown(*target), 0x00FF00FFu);
    const auto bitmap = LuImage::getBitmap("pic", "ui");
    EXPECT_TRUE(bitmap->getContainOf(*target)->param().get("autoRemove").truthy());
    LuImage::cleanContain("pic", "ui", target);
    EXPECT_TRUE(bitmap->listContain().empty());
    EXPECT_EQ(live(), 0);
}

// In a direct group add() starts the read itself, with no container and no apply call. The pixels
// are then held for the group, and cleaning the last container does not free them; only
// cleanGroup() does.
TEST_F(LuImageTest, ADirectGroupLoadsAtRegistrationAndKeepsItsPixelsWithoutContainers) {
    LuImage::addGroup("ui", DynValue::bag({{"direct", true}}));
    LuImage::add("pic", "ui", "img/small.png");
    EXPECT_EQ(runtime.pendingReads(), Strings{"img/small.png"});
    runtime.settleLoads();
    auto target = container();
    LuImage::addContain(DynValue(target), "pic", "ui");
    // The pixels are already there, so the container is filled inside this call and no
    // settleLoads() is needed before the check.
    LuImage::applyBitmap("pic", "ui");
    EXPECT_EQ(colourShown(*target), 0x00FF00FFu);
    LuImage::cleanContain("pic", "ui", target);
    EXPECT_EQ(live(), 1) << "a direct group keeps its pictures loaded";
    LuImage::cleanGroup("ui");
    EXPECT_EQ(live(), 0);
}

// By default a container is filled as soon as its own picture arrives. With direct set to false it
// waits until the whole batch is done, so `late` stays empty after the first read although the
// pixels of "a" are ready.
TEST_F(LuImageTest, ContainersThatAreNotDirectWaitForTheirWholeBatch) {
    LuImage::add("a", "ui", "img/small.png");
    LuImage::add("b", "ui", "img/wide.png");
    auto early = container();
    auto late = container();
    auto other = container();
    LuImage::addContain(DynValue(early), "a", "ui");
    LuImage::addContain(DynValue(late), "a", "ui", DynValue::bag({{"direct", false}}));
    LuImage::addContain(DynValue(other), "b", "ui");
    LuImage::applyGroup("ui");
    runtime.releaseRead("img/small.png");
    runtime.runPosted();
    EXPECT_EQ(colourShown(*early), 0x00FF00FFu);
    EXPECT_TRUE(shown(*late).empty()) << "b is still loading";
    runtime.settleLoads();
    EXPECT_EQ(colourShown(*late), 0x00FF00FFu);
    EXPECT_EQ(colourShown(*other), 0xFF0000FFu);
}

// Log notes and failure reports depend on debugMode, but the caller's error call does not, so a
// program can still react to a failed load with the flag off.
TEST_F(LuImageTest, LoadsAndFreesAreNotedAndFailuresReportedOnlyInDebugMode) {
    LuImage::add("pic", "ui", "img/small.png");
    auto target = container();
    LuImage::addContain(DynValue(target), "pic", "ui");
    LuImage::applyBitmap("pic", "ui");
    runtime.settleLoads();
    LuImage::cleanContain("pic", "ui", target);
    EXPECT_TRUE(runtime.logContains("LuImage : LoadComplete = «pic» in «ui»"));
    EXPECT_TRUE(runtime.logContains("LuImage : Unload = «pic» in «ui»"));

    runtime.clearLog();
    LuImage::debugMode = false;
    LuImage::add("bad", "ui", "img/broken.png");
    LuImage::addContain(DynValue(target), "bad", "ui");
    LuImage::applyBitmap("bad", "ui", DynValue::bag({{"callError", noting("error")}}));
    // The picture was unloaded above, so it is asked for again here. The check that no
    // LoadComplete note appears thus covers a good picture as well as the broken one.
    LuImage::applyBitmap("pic", "ui");
    runtime.settleLoads();
    EXPECT_EQ(journal, Strings{"error bad"}) << "the error call still comes";
    EXPECT_TRUE(reports().empty());
    EXPECT_FALSE(runtime.logContains("LoadComplete"));
}

// Sharing a read also means sharing its failure, but each picture then goes on with its own
// options. The first has no replacement and is reported; the second retries with the square
// picture and shows it without a report.
TEST_F(LuImageTest, AFailedReadSharedByTwoPicturesFailsForEachWithItsOwnRetry) {
    LuImage::add("first", "ui", "img/absent.png");
    LuImage::add("second", "ui", "img/absent.png");
    auto a = container();
    auto b = container();
    LuImage::addContain(DynValue(a), "first", "ui");
    LuImage::addContain(DynValue(b), "second", "ui");
    LuImage::applyBitmap("first", "ui", DynValue::bag({{"callError", noting("error")}}));
    LuImage::applyBitmap(
        "second", "ui",
        DynValue::bag({{"pathReplace", "img/square.png"}, {"callError", noting("error")}}));
    // One pending read for two pictures proves that the failure below comes from a single attempt
    // and is passed on to both.
    EXPECT_EQ(runtime.pendingReads(), Strings{"img/absent.png"});
    runtime.settleLoads();
    EXPECT_EQ(journal, (Strings{"error first", "error second"}));
    EXPECT_EQ(reports().size(), 1u) << "the one without a replacement";
    EXPECT_TRUE(shown(*a).empty());
    EXPECT_EQ(colourShown(*b), 0x0000FFFFu);
}

} // namespace
