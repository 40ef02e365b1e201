/*
 * Takes the texture registry through its whole life against a simulated runtime: textures are
 * registered under a name and a group, a group is loaded and unloaded, and images and copies are
 * made from the result. A file asked for waits in runtime.pendingReads() until settleLoads(), or
 * releaseRead() followed by runPosted(), lets it arrive, so the state before, during and after a
 * load can be checked apart. The calls given to load() write their lines into the shared list
 * calls, whose order is part of what is checked. The registry is reached through static functions
 * and outlives a single call, so tests take their group names from freshGroup() to keep clear of
 * each other's records.
 */
#include "vexa/bilumoStr/Lu2StrBitmap.h"

#include "base/object/NumberText.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "support/PixelTextureSource.h"
#include "vexa/bilumoStr/TextureRegistryFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class Lu2StrBitmapTest : public TextureRegistryFixture {
protected:
    // A group of two textures, "a" (4 x 2) and "b" (8 x 8), registered but not loaded.
    std::string twoTextureGroup() {
        // The sizes differ in both directions, 4 against 8 wide and 2 against 8 high, so one width
        // or height is enough to tell which picture a record received.
        const std::string group = freshGroup();
        addPicture("image/" + group + "/a.png", 4, 2, 0xFF0000FF);
        addPicture("image/" + group + "/b.png", 8, 8, 0x00FF00FF);
        Lu2StrBitmap::add("a", group, "image/" + group + "/a.png");
        Lu2StrBitmap::add("b", group, "image/" + group + "/b.png");
        return group;
    }

    // The label is put straight in front of the call's name, so it has to bring its own space:
    // "first " gives "first progress 50". That tells apart the calls of several loads that share
    // one list.
    DynValue loadOptions(const std::string& label = "") {
        return DynValue::bag({{"callProgress", noting(label + "progress")},
                              {"callComplete", noting(label + "complete")}});
    }
};

// Adding to a group that does not exist yet creates it. The id joins name and group with an
// underscore, and the texture service later files the loaded texture under that same id.
TEST_F(Lu2StrBitmapTest, RegistrationAppendsARecordUnderTheNameAndGroupId) {
    const std::string group = freshGroup("UI");
    auto record = Lu2StrBitmap::add("background", group, "ZZZ/image/background.png");
    // The path is kept exactly as passed in; add() puts no prefix before it.
    EXPECT_EQ(record->path(), "ZZZ/image/background.png");
    EXPECT_EQ(record->id(), "background_" + group);
    EXPECT_EQ(record->texture(), nullptr);

    auto created = Lu2StrBitmap::getGroup(group);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(Lu2StrBitmap::listTexture().at(group), created);
    EXPECT_FALSE(created->isLoad());
    ASSERT_EQ(created->listTexture().size(), 1u);
    EXPECT_EQ(created->listTexture()[0], record);
    EXPECT_EQ(created->getTexture("background"), record);
    EXPECT_EQ(created->getTexture("title"), nullptr);
    EXPECT_TRUE(runtime.pendingReads().empty()); // registering loads nothing
}

// addGroup() hands back the group already there with its records. If it made a new one, the two
// textures registered before would be lost from the registry.
TEST_F(Lu2StrBitmapTest, AddingAnExistingGroupLeavesItAsItIs) {
    const std::string group = twoTextureGroup();
    auto before = Lu2StrBitmap::getGroup(group);
    EXPECT_EQ(Lu2StrBitmap::addGroup(group), before);
    EXPECT_EQ(before->listTexture().size(), 2u);

    const std::string empty = freshGroup();
    // Looking a group up does not create it, so null is the normal answer for a name not yet added
    // and callers have to allow for it.
    EXPECT_EQ(Lu2StrBitmap::getGroup(empty), nullptr);
    auto made = Lu2StrBitmap::addGroup(empty);
    EXPECT_EQ(Lu2StrBitmap::getGroup(empty), made);
    EXPECT_TRUE(made->listTexture().empty());
}

// A known record without a texture counts as found: no report is made and no fallback is given.
// The caller sees the state by the null texture.
TEST_F(Lu2StrBitmapTest, ARecordOfAGroupNotLoadedIsFoundWithoutReportAndHasNoTexture) {
    const std::string group = twoTextureGroup();
    auto record = Lu2StrBitmap::getTexture("a", group);
    EXPECT_EQ(record, Lu2StrBitmap::getGroup(group)->getTexture("a"));
    EXPECT_EQ(record->texture(), nullptr);
    EXPECT_EQ(reportCount(), 0);
}

// Each finished texture moves the percentage by its share of the group: 1 of 2 gives 50, 2 of 2
// gives 100, and the complete call follows the last progress.
TEST_F(Lu2StrBitmapTest, LoadReportsPercentagesThenCompletesOnceWithTexturesInPlace) {
    const std::string group = twoTextureGroup();
    auto a = Lu2StrBitmap::getTexture("a", group);
    auto b = Lu2StrBitmap::getTexture("b", group);
    bool texturesInPlace = false;
    // The textures are looked at inside the complete call itself. Checked after settleLoads(),
    // records filled too late, after the caller had been told they were ready, would pass
    // unnoticed.
    auto complete = makeFunction([&] {
        calls.push_back("complete");
        texturesInPlace = a->texture() && b->texture() && a->texture()->width() == 4 &&
                          b->texture()->height() == 8;
    });
    Lu2StrBitmap::load(group, DynValue::bag({{"callProgress", noting("progress")},
                                             {"callComplete", DynValue(complete)}}));
    // The group counts as loaded from the moment load() starts, before a single file has arrived,
    // so isLoad() does not mean that the textures can be used yet.
    EXPECT_TRUE(Lu2StrBitmap::getGroup(group)->isLoad());
    EXPECT_EQ(runtime.pendingReads(),
              (Lines{"image/" + group + "/a.png", "image/" + group + "/b.png"}));
    EXPECT_TRUE(calls.empty()); // nothing arrives inside the call
    runtime.settleLoads();
    EXPECT_EQ(calls, (Lines{"progress 50", "progress 100", "complete"}));
    EXPECT_TRUE(texturesInPlace);
    // Record and service hold the same texture object, filed in the service under the record's id.
    EXPECT_EQ(a->texture(), service->getTexture("a_" + group));
    auto source = std::dynamic_pointer_cast<PixelTextureSource>(a->texture()->source());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->pixels().pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(reportCount(), 0);
}

// Reading ahead fetches the files but creates no texture and leaves the group not loaded. The
// later load then has no file to ask for, yet goes through the same progress and complete calls as
// a load from disk.
TEST_F(Lu2StrBitmapTest, AGroupReadAheadLoadsLaterWithoutReadingAgainAndInTheSameSteps) {
    const std::string group = twoTextureGroup();
    Lu2StrBitmap::readAhead(group);
    EXPECT_EQ(runtime.pendingReads(),
              (Lines{"image/" + group + "/a.png", "image/" + group + "/b.png"}));
    runtime.settleLoads();
    EXPECT_FALSE(Lu2StrBitmap::getGroup(group)->isLoad()) << "reading ahead loads nothing";
    EXPECT_EQ(Lu2StrBitmap::getTexture("a", group)->texture(), nullptr);

    Lu2StrBitmap::load(group, loadOptions());
    // Even with both files at hand the calls wait until the caller has returned from load(), so
    // code after load() can rely on running before them.
    EXPECT_TRUE(runtime.pendingReads().empty());
    EXPECT_TRUE(calls.empty()); // nothing arrives inside the call
    runtime.settleLoads();
    EXPECT_EQ(calls, (Lines{"progress 50", "progress 100", "complete"}));
    EXPECT_DOUBLE_EQ(Lu2StrBitmap::getTexture("b", group)->texture()->height(), 8);

    // A group loaded or loading is not read ahead.
    Lu2StrBitmap::readAhead(group);
    EXPECT_TRUE(runtime.pendingReads().empty());
}

// The fourth argument of add() marks a picture to be decoded on first use. Reading ahead leaves
// such a picture out, so the load asks for lit.png and takes a.png from what was read before.
TEST_F(Lu2StrBitmapTest, APictureDecodedOnFirstUseIsNotReadAheadAndComesUndecoded) {
    const std::string group = freshGroup();
    addPicture("image/" + group + "/a.png", 4, 2, 0xFF0000FF);
    addPicture("image/" + group + "/lit.png", 6, 3, 0x00FF00FF);
    Lu2StrBitmap::add("a", group, "image/" + group + "/a.png");
    Lu2StrBitmap::add("lit", group, "image/" + group + "/lit.png", true);
    Lu2StrBitmap::readAhead(group);
    EXPECT_EQ(runtime.pendingReads(), (Lines{"image/" + group + "/a.png"}));
    runtime.settleLoads();
    Lu2StrBitmap::load(group, loadOptions());
    EXPECT_EQ(runtime.pendingReads(), (Lines{"image/" + group + "/lit.png"}));
    runtime.settleLoads();
    EXPECT_EQ(calls, (Lines{"progress 50", "progress 100", "complete"}));
    const std::shared_ptr<display::Texture>& lit =
        Lu2StrBitmap::getTexture("lit", group)->texture();
    // A deferred texture already gives its width of 6 while its picture is still undecoded, so
    // elements can be laid out with it.
    EXPECT_TRUE(lit->isDeferred());
    EXPECT_DOUBLE_EQ(lit->width(), 6);
    EXPECT_FALSE(Lu2StrBitmap::getTexture("a", group)->texture()->isDeferred());
}

// Three textures give shares that are no whole numbers, and callers receive them as they are,
// about 33.33 and 66.67.
TEST_F(Lu2StrBitmapTest, PercentagesAreNotRounded) {
    const std::string group = freshGroup();
    for (const char* name : {"a", "b", "c"}) {
        addPicture(group + "/" + name, 1, 1);
        Lu2StrBitmap::add(name, group, group + "/" + name);
    }
    Lu2StrBitmap::load(group, loadOptions());
    runtime.settleLoads();
    ASSERT_EQ(calls.size(), 4u);
    // The expected text is computed as a division followed by a multiplication. Another order,
    // such as 200.0 / 3, can differ in the last digit and so give another text.
    EXPECT_EQ(calls[0], "progress " + numberToText(1.0 / 3 * 100));
    EXPECT_EQ(calls[1], "progress " + numberToText(2.0 / 3 * 100));
    EXPECT_EQ(calls[2], "progress 100");
    EXPECT_EQ(calls[3], "complete");
}

// Two kinds of failure sit beside two good pictures: a file that is not there and one whose
// content is no picture. Both count as finished, so the four textures still reach 100 and the
// caller is not left waiting.
TEST_F(Lu2StrBitmapTest, AFileThatCannotBeLoadedGivesAnEmptyTextureAndTheGroupCompletes) {
    const std::string group = twoTextureGroup();
    Lu2StrBitmap::add("missing", group, "image/nowhere.png");
    runtime.addFile("image/broken.png", "not a picture");
    Lu2StrBitmap::add("broken", group, "image/broken.png");
    Lu2StrBitmap::load(group, loadOptions());
    runtime.settleLoads();
    EXPECT_EQ(calls.back(), "complete");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete"), 1);
    EXPECT_EQ(calls[calls.size() - 2], "progress 100");
    // A failed record holds an empty texture and not null, which sets it apart from a record whose
    // group was not loaded.
    for (const char* name : {"missing", "broken"}) {
        auto record = Lu2StrBitmap::getTexture(name, group);
        ASSERT_NE(record->texture(), nullptr) << name;
        EXPECT_TRUE(record->texture()->isEmpty()) << name;
    }
    EXPECT_FALSE(Lu2StrBitmap::getTexture("b", group)->texture()->isEmpty());
    EXPECT_EQ(reportCount(), 0); // the registry reports nothing of its own for a broken file
}

// With no textures there is no share to compute, yet the caller still gets one progress of 100 and
// the complete call, as at the end of a normal load.
TEST_F(Lu2StrBitmapTest, AnEmptyGroupCompletesWithOneProgressOf100) {
    const std::string group = freshGroup();
    Lu2StrBitmap::addGroup(group);
    Lu2StrBitmap::load(group, loadOptions());
    runtime.settleLoads();
    EXPECT_EQ(calls, (Lines{"progress 100", "complete"}));
}

// Both calls are optional; the records are filled whether or not someone listens.
TEST_F(Lu2StrBitmapTest, LoadWithoutOptionsStillFillsTheRecords) {
    const std::string group = twoTextureGroup();
    Lu2StrBitmap::load(group);
    runtime.settleLoads();
    EXPECT_DOUBLE_EQ(Lu2StrBitmap::getTexture("b", group)->texture()->width(), 8);
}

// A load of a group already loading or loaded is dropped together with its calls. Whoever makes
// the second request hears nothing, not even the complete call, and must not wait for one.
TEST_F(Lu2StrBitmapTest, ASecondLoadWhileTheFirstRunsDoesNothingAtAll) {
    const std::string group = twoTextureGroup();
    Lu2StrBitmap::load(group, loadOptions("first "));
    Lu2StrBitmap::load(group, loadOptions("second "));
    // Two reads and not four: the second load asked for no file.
    EXPECT_EQ(runtime.pendingReads().size(), 2u);
    runtime.settleLoads();
    EXPECT_EQ(calls, (Lines{"first progress 50", "first progress 100", "first complete"}));

    // Once loaded, a load still does nothing.
    Lu2StrBitmap::load(group, loadOptions("third "));
    runtime.settleLoads();
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(reportCount(), 0);
}

// Unloading disposes the textures but keeps the records, so the group can be loaded again without
// registering anything anew.
TEST_F(Lu2StrBitmapTest, UnloadFreesTheTexturesAndALaterLoadReadsEveryFileAgain) {
    const std::string group = twoTextureGroup();
    Lu2StrBitmap::load(group);
    runtime.settleLoads();
    auto a = Lu2StrBitmap::getTexture("a", group);
    // This copy keeps the old texture object alive to the end of the test. Without it a new
    // texture could be given the same address, and the later comparison of the two would mean
    // nothing.
    std::shared_ptr<display::Texture> first = a->texture();
    ASSERT_TRUE(first->isDrawable());

    Lu2StrBitmap::unload(group);
    EXPECT_FALSE(Lu2StrBitmap::getGroup(group)->isLoad());
    EXPECT_EQ(a->texture(), first); // kept, disposed, until the next load
    EXPECT_FALSE(first->isDrawable());
    EXPECT_FALSE(Lu2StrBitmap::getTexture("b", group)->texture()->isDrawable());

    Lu2StrBitmap::load(group, loadOptions());
    // Nothing of the first load is reused: both files are asked for again.
    EXPECT_EQ(runtime.pendingReads().size(), 2u);
    runtime.settleLoads();
    EXPECT_EQ(calls, (Lines{"progress 50", "progress 100", "complete"}));
    EXPECT_NE(a->texture(), first);
    EXPECT_TRUE(a->texture()->isDrawable());
}

// The id is made from name and group alone, so both records have the same one although their files
// differ. Both files are read, but the service holds one texture per id and both records end up
// with it.
TEST_F(Lu2StrBitmapTest, ANameRegisteredTwiceIsEnqueuedTwiceAndBothRecordsShareTheTexture) {
    const std::string group = freshGroup();
    addPicture("one.png", 2, 2);
    addPicture("two.png", 3, 3);
    auto earlier = Lu2StrBitmap::add("x", group, "one.png");
    auto later = Lu2StrBitmap::add("x", group, "two.png");
    EXPECT_EQ(earlier->id(), later->id());
    EXPECT_EQ(Lu2StrBitmap::getGroup(group)->listTexture().size(), 2u);
    // The group's list keeps both records, while a lookup by name gives the one added last.
    EXPECT_EQ(Lu2StrBitmap::getTexture("x", group), later);

    Lu2StrBitmap::load(group, loadOptions());
    EXPECT_EQ(runtime.pendingReads(), (Lines{"one.png", "two.png"}));
    runtime.settleLoads();
    ASSERT_NE(earlier->texture(), nullptr);
    EXPECT_EQ(earlier->texture(), later->texture());
    EXPECT_EQ(earlier->texture(), service->getTexture("x_" + group));
    EXPECT_EQ(calls.back(), "complete");
}

// A load covers the records present when it starts. Later ones stay without texture, and a plain
// second load does not help, since it does nothing for a loaded group; an unload has to come
// first.
TEST_F(Lu2StrBitmapTest, ATextureRegisteredAfterTheLoadWaitsForAnUnloadAndANewLoad) {
    const std::string group = twoTextureGroup();
    Lu2StrBitmap::load(group);
    // Registered between the start of the load and the arrival of its files, so this covers the
    // case where the group is still busy.
    auto during = Lu2StrBitmap::add("during", group, "image/" + group + "/a.png");
    runtime.settleLoads();
    EXPECT_EQ(during->texture(), nullptr);
    auto after = Lu2StrBitmap::add("after", group, "image/" + group + "/b.png");
    Lu2StrBitmap::load(group);
    runtime.settleLoads();
    EXPECT_EQ(after->texture(), nullptr);

    Lu2StrBitmap::unload(group);
    Lu2StrBitmap::load(group);
    runtime.settleLoads();
    ASSERT_NE(during->texture(), nullptr);
    // The widths 4 and 8 show that each late record got the picture of its own path, a.png and
    // b.png.
    EXPECT_DOUBLE_EQ(during->texture()->width(), 4);
    ASSERT_NE(after->texture(), nullptr);
    EXPECT_DOUBLE_EQ(after->texture()->width(), 8);
}

// An existing group that is not loaded is no error for unload(), unlike a group that does not
// exist.
TEST_F(Lu2StrBitmapTest, UnloadOfAGroupNeverLoadedDoesNothingAndReportsNothing) {
    const std::string group = twoTextureGroup();
    Lu2StrBitmap::unload(group);
    EXPECT_FALSE(Lu2StrBitmap::getGroup(group)->isLoad());
    EXPECT_EQ(reportCount(), 0);
}

// For a missing group the error goes to the log alone. The complete call is not made, so a caller
// that waits for it waits for good.
TEST_F(Lu2StrBitmapTest, LoadAndUnloadOfAMissingGroupReportAndMakeNoCall) {
    const std::string group = freshGroup("absent");
    Lu2StrBitmap::load(group, loadOptions());
    runtime.settleLoads();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(runtime.logContains("Erreur dans la fonction load() de Lu2StrBitmap"));
    EXPECT_TRUE(runtime.logContains("Le groupe «" + group + "» n'existe pas."));
    // Both functions log the same sentence about the group, so the log is emptied to make sure
    // that the second one comes from unload(). It also sets the count back, which is why one
    // report is expected below and not two.
    runtime.clearLog();
    Lu2StrBitmap::unload(group);
    EXPECT_TRUE(runtime.logContains("Erreur dans la fonction unload() de Lu2StrBitmap"));
    EXPECT_TRUE(runtime.logContains("Le groupe «" + group + "» n'existe pas."));
    EXPECT_EQ(reportCount(), 1);
    EXPECT_EQ(Lu2StrBitmap::getGroup(group), nullptr); // reports create nothing
}

// One of two files is let in, so the unload falls in the middle of the load: one texture has
// arrived and one read is still open.
TEST_F(Lu2StrBitmapTest, UnloadBeforeTheLoadEndsCancelsItsCallsAndFreesWhatItBrought) {
    const std::string group = twoTextureGroup();
    Lu2StrBitmap::load(group, loadOptions());
    runtime.releaseRead("image/" + group + "/a.png");
    runtime.runPosted();
    EXPECT_EQ(calls, (Lines{"progress 50"}));
    // The arrived texture is held here because the service drops it on unload; without this copy
    // its state could not be checked afterwards.
    std::shared_ptr<display::Texture> arrived = service->getTexture("a_" + group);
    ASSERT_NE(arrived, nullptr);

    Lu2StrBitmap::unload(group);
    // The read of b.png finishes after the unload. It must neither make a call nor leave a texture
    // behind in the service.
    runtime.settleLoads();
    EXPECT_EQ(calls, (Lines{"progress 50"}));
    EXPECT_EQ(Lu2StrBitmap::getTexture("a", group)->texture(), nullptr);
    EXPECT_FALSE(arrived->isDrawable());
    EXPECT_EQ(service->getTexture("a_" + group), nullptr);
    EXPECT_EQ(service->getTexture("b_" + group), nullptr);
}

// Both loads use the same ids, so files of the cancelled load arrive while the new one runs. They
// must not count towards its percentages or replace its textures.
TEST_F(Lu2StrBitmapTest, ALoadAgainAfterACancelledOneIsTheOneThatCompletes) {
    const std::string group = twoTextureGroup();
    Lu2StrBitmap::load(group, loadOptions("first "));
    Lu2StrBitmap::unload(group);
    Lu2StrBitmap::load(group, loadOptions("second "));
    // Unloading does not take back the reads already asked for, so two old and two new ones are
    // waiting.
    EXPECT_EQ(runtime.pendingReads().size(), 4u);
    runtime.settleLoads();
    EXPECT_EQ(calls, (Lines{"second progress 50", "second progress 100", "second complete"}));
    auto a = Lu2StrBitmap::getTexture("a", group);
    ASSERT_NE(a->texture(), nullptr);
    // Clearing up after the first load must leave alone the new texture filed under the same id.
    EXPECT_TRUE(a->texture()->isDrawable());
    EXPECT_EQ(a->texture(), service->getTexture("a_" + group));
}

// The group stays marked as not loaded after the failure. Marked as loaded, it would ignore a
// further load() once a service was there.
TEST_F(Lu2StrBitmapTest, LoadWithoutAServiceReportsAndLeavesTheGroupUnloaded) {
    Lu2StrBitmap::setTextureService(nullptr, true);
    const std::string group = twoTextureGroup();
    Lu2StrBitmap::load(group, loadOptions());
    EXPECT_EQ(reportCount(), 1);
    EXPECT_TRUE(runtime.logContains("Erreur dans la fonction load() de Lu2StrBitmap"));
    EXPECT_FALSE(Lu2StrBitmap::getGroup(group)->isLoad());
    EXPECT_TRUE(calls.empty());
}

// Without the second argument a service is taken only when none is held; with true it replaces the
// one held, even by null.
TEST_F(Lu2StrBitmapTest, TheFirstServiceStaysUnlessReplacedByForce) {
    auto other = std::make_shared<display::TextureService>(runtime.displayHost());
    Lu2StrBitmap::setTextureService(other);
    EXPECT_EQ(Lu2StrBitmap::textureService(), service);
    Lu2StrBitmap::setTextureService(other, true);
    EXPECT_EQ(Lu2StrBitmap::textureService(), other);
    Lu2StrBitmap::setTextureService(service, true);

    Lu2StrBitmap::setTextureService(nullptr, true);
    Lu2StrBitmap::setTextureService(other);
    EXPECT_EQ(Lu2StrBitmap::textureService(), other); // none held: the next one is kept
    // Puts the fixture's service back, since the one held belongs to the static registry and not
    // to this test.
    Lu2StrBitmap::setTextureService(service, true);
}

// The two ways a lookup can miss: the group is there without the name, or the group itself is
// absent. The label becomes part of the test's name.
struct MissingCase {
    const char* label;
    bool groupExists;
};

class Lu2StrBitmapMissingTest : public Lu2StrBitmapTest,
                                public testing::WithParamInterface<MissingCase> {};

// The image shows the fallback's texture, 7 wide, but keeps the name and group that were asked
// for, so it can still be told what it was meant to show.
TEST_P(Lu2StrBitmapMissingTest, AMissingTextureGivesOneReportAndTheFallbackUnderTheAskedName) {
    // The fallback is the record "not_found" of group "global" and has to be in place before the
    // lookup that needs it.
    std::shared_ptr<display::Texture> fallback = giveFallback();
    const std::string group = GetParam().groupExists ? twoTextureGroup() : freshGroup("absent");
    auto image = Lu2StrBitmap::getImage("x", group);
    EXPECT_EQ(reportCount(), 1);
    EXPECT_TRUE(runtime.logContains("Erreur dans la fonction getTexture() de Lu2StrBitmap"));
    EXPECT_TRUE(runtime.logContains("La Texture «x» n'existe pas ou n'est pas chargée dans le "
                                    "groupe «" +
                                    group + "»"));
    EXPECT_EQ(image->texture(), fallback);
    EXPECT_DOUBLE_EQ(image->width(), 7);
    EXPECT_EQ(image->textureId(), "x");
    EXPECT_EQ(image->textureGroup(), group);
    // Stands after the count of reports, because this lookup of the missing texture makes a report
    // of its own.
    EXPECT_EQ(Lu2StrBitmap::getTexture("not_found", "global"),
              Lu2StrBitmap::getTexture("x", group));
}

// The label serves as the test name's ending, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Lu2StrBitmapMissingTest,
                         testing::Values(MissingCase{"nameMissing", true},
                                         MissingCase{"groupMissing", false}),
                         [](const auto& info) { return std::string(info.param.label); });

// The missing fallback is not looked up over and over: one lookup gives one report and a record
// with an empty texture, so callers need no null check.
TEST_F(Lu2StrBitmapTest, WithoutTheFallbackItselfTheLookupEndsOnAnEmptyPicture) {
    // No fallback was given: the lookup ends on an empty picture, with a report.
    const std::string group = freshGroup("absent");
    auto record = Lu2StrBitmap::getTexture("x", group);
    EXPECT_EQ(reportCount(), 1);
    ASSERT_NE(record->texture(), nullptr);
    EXPECT_TRUE(record->texture()->isEmpty());
    auto image = Lu2StrBitmap::getImage("x", group);
    EXPECT_TRUE(image->texture()->isEmpty());
    // Reports are not held back for a name already reported; the second lookup brings the count
    // from 1 to 2.
    EXPECT_EQ(reportCount(), 2);
}

// A display element can have one place on the screen, so each call returns its own, while the
// texture behind them is shared.
TEST_F(Lu2StrBitmapTest, ImagesOfOneTextureShareItAndEachCallMakesANewElement) {
    const std::string group = twoTextureGroup();
    Lu2StrBitmap::load(group);
    runtime.settleLoads();
    auto first = Lu2StrBitmap::getImage("a", group);
    auto second = Lu2StrBitmap::getImage("a", group);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->texture(), second->texture());
    EXPECT_EQ(first->texture(), Lu2StrBitmap::getTexture("a", group)->texture());
    EXPECT_DOUBLE_EQ(first->width(), 4);
    EXPECT_DOUBLE_EQ(first->height(), 2);
    EXPECT_EQ(first->textureId(), "a");
    EXPECT_EQ(first->textureGroup(), group);
    EXPECT_EQ(reportCount(), 0);
}

TEST_F(Lu2StrBitmapTest, AnImageOfAGroupNotLoadedIsEmptyUntilItTakesItsTextureAgain) {
    const std::string group = twoTextureGroup();
    auto image = Lu2StrBitmap::getImage("b", group);
    // The record has no texture at this point, but the image gets an empty one in place of null
    // and so measures 0.
    EXPECT_TRUE(image->texture()->isEmpty());
    EXPECT_DOUBLE_EQ(image->width(), 0);
    Lu2StrBitmap::load(group);
    runtime.settleLoads();
    // applyTexture() looks up the image's name and group again and returns the texture loaded
    // since then; the width goes from 0 to 8 with it.
    EXPECT_EQ(image->applyTexture(), Lu2StrBitmap::getTexture("b", group)->texture());
    EXPECT_DOUBLE_EQ(image->width(), 8);
}

// Both groups are loaded and one is unloaded again, so the second has records and disposed
// textures but must cause no reads when the drawing context is lost.
TEST_F(Lu2StrBitmapTest, ALostDrawingContextReloadsTheTexturesOfLoadedGroupsOnly) {
    const std::string loaded = twoTextureGroup();
    const std::string unloaded = twoTextureGroup();
    Lu2StrBitmap::load(loaded);
    Lu2StrBitmap::load(unloaded);
    runtime.settleLoads();
    Lu2StrBitmap::unload(unloaded);
    auto a = Lu2StrBitmap::getTexture("a", loaded)->texture();
    auto source = std::dynamic_pointer_cast<PixelTextureSource>(a->source());
    ASSERT_NE(source, nullptr);
    runtime.gpu().loseContext();
    EXPECT_TRUE(source->pixelsLost());
    Lines reads = runtime.pendingReads();
    // Sorted because the order in which the files are asked for again is not part of what is
    // promised here.
    std::sort(reads.begin(), reads.end());
    EXPECT_EQ(reads, (Lines{"image/" + loaded + "/a.png", "image/" + loaded + "/b.png"}));
    runtime.settleLoads();
    EXPECT_FALSE(source->pixelsLost());
    // Column 3 of row 1 is the last pixel of the 4 x 2 picture, so the pixels came back to the
    // very end.
    EXPECT_EQ(source->pixels().pixel(3, 1), 0xFF0000FFu);
    // The images keep their textures: the pixels came back into them.
    EXPECT_EQ(Lu2StrBitmap::getTexture("a", loaded)->texture(), a);
}

// One request for a copy: param is passed on as the options, width and height are the size
// expected of the texture made.
struct CopyCase {
    const char* label;
    DynValue param;
    double width;
    double height;
};

class Lu2StrBitmapCopyTest : public Lu2StrBitmapTest,
                             public testing::WithParamInterface<CopyCase> {};

// The quad is 10 wide at scale 2, so its copy is 20 x 4 and begins at 0, 0. The scale and the
// transparency go into the copy; the quad's place at 30, 40 and the parent's shift of 500 do not.
TEST_P(Lu2StrBitmapCopyTest, CopiesTheElementOnceAtItsBoundsIntoATextureOfTheSize) {
    auto parent = std::make_shared<display::Sprite>();
    parent->setX(500);
    auto quad = std::make_shared<display::Quad>(10, 4, 0x336699);
    quad->setX(30);
    quad->setY(40);
    quad->setScaleX(2);
    quad->setAlpha(0.5);
    parent->addChild(quad);

    auto copy = Lu2StrBitmap::getTextureByCopy(*quad, GetParam().param);
    ASSERT_NE(copy, nullptr);
    EXPECT_DOUBLE_EQ(copy->width(), GetParam().width);
    EXPECT_DOUBLE_EQ(copy->height(), GetParam().height);
    // An asked size changes the texture and not the drawing: with a width of 50, or of 8, the quad
    // is still drawn 20 x 4.
    const RecordingPainter& drawn = runtime.gpu().drawnInto(*copy->source());
    ASSERT_EQ(drawn.drawn().size(), 1u);
    EXPECT_EQ(drawn.boundsOf(0), (display::Rectangle{0, 0, 20, 4}));
    EXPECT_EQ(drawn.drawn()[0].quad.colour, 0x336699u);
    EXPECT_DOUBLE_EQ(drawn.drawn()[0].quad.alpha, 0.5);

    // As it looked then: later changes do not reach the copy.
    quad->setScaleX(4);
    // At scale 4 the quad itself is now 40 wide, so a copy still tied to it would show here.
    EXPECT_EQ(runtime.gpu().drawnInto(*copy->source()).drawn().size(), 1u);
    EXPECT_EQ(runtime.gpu().drawnInto(*copy->source()).boundsOf(0),
              (display::Rectangle{0, 0, 20, 4}));
}

// A size left out or given as 0 means the element's own, and a fraction is rounded up so that
// nothing is cut off: 2.2 becomes 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lu2StrBitmapCopyTest,
    testing::Values(CopyCase{"ownSize", DynValue(), 20, 4},
                    CopyCase{"zeroSizes", DynValue::bag({{"width", 0}, {"height", 0}}), 20, 4},
                    CopyCase{"askedWidth", DynValue::bag({{"width", 50}}), 50, 4},
                    CopyCase{"askedBoth", DynValue::bag({{"width", 8}, {"height", 30}}), 8, 30},
                    CopyCase{"fractionRoundedUp", DynValue::bag({{"height", 2.2}}), 20, 3}),
    [](const auto& info) { return std::string(info.param.label); });

// A width of 1e12 does not fit a whole pixel number and is taken as 0, as the message shows, so
// the result is null and the caller has to check for it.
TEST_F(Lu2StrBitmapTest, ACopySizeBeyondWholePixelNumbersGivesNone) {
    display::Quad quad(10, 4);
    EXPECT_EQ(Lu2StrBitmap::getTextureByCopy(quad, DynValue::bag({{"width", 1e12}})), nullptr);
    EXPECT_TRUE(runtime.logContains("cannot make a render texture of 0 x 4"));
}

TEST_F(Lu2StrBitmapTest, ACopyOfAnImageShowsItsTextureAndAnElementOfNoSizeGivesNone) {
    const std::string group = twoTextureGroup();
    Lu2StrBitmap::load(group);
    runtime.settleLoads();
    auto image = Lu2StrBitmap::getImage("b", group);
    auto copy = Lu2StrBitmap::getTextureByCopy(*image);
    ASSERT_NE(copy, nullptr);
    EXPECT_DOUBLE_EQ(copy->width(), 8);
    const RecordingPainter& drawn = runtime.gpu().drawnInto(*copy->source());
    ASSERT_EQ(drawn.drawn().size(), 1u);
    // The copy was drawn from the very source the image uses, not from pixels read a second time.
    EXPECT_EQ(drawn.drawn()[0].quad.source, image->texture()->source().get());

    // A sprite without children has no extent, which leaves a size of 0 x 0 and no texture.
    EXPECT_EQ(Lu2StrBitmap::getTextureByCopy(display::Sprite()), nullptr);
    EXPECT_TRUE(runtime.logContains("cannot make a render texture of 0 x 0"));
}

} // namespace
