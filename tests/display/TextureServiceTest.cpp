/*
 * Drives the texture service against a test runtime in which file reads and posted work wait until
 * the test lets them go. A test queues or reads ahead some pictures, starts the load, checks that
 * nothing has arrived yet, then settles the runtime and looks at the textures, the progress values
 * and the log. Releasing the steps by hand makes it possible to lose the graphics context or drop
 * the service between them. The later tests cover pictures that are decoded only when their pixels
 * are first asked for, using the runtime's count of decodes to show when that happens.
 */
#include "display/TextureService.h"

#include "support/PixelTextureSource.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <vector>

using namespace display;

namespace {

class TextureServiceTest : public testing::Test {
protected:
    // The files differ in size and colour so that a mix-up would show. No test adds
    // image/missing.png, so a read of it fails.
    void SetUp() override {
        runtime.addFile("image/a.png", TestGpuDisplay::pictureBytes(4, 2, 0xFF0000FF));
        runtime.addFile("image/b.png", TestGpuDisplay::pictureBytes(8, 8, 0x00FF00FF));
        runtime.addFile("image/broken.png", "not a picture at all");
        // Its header tells a size; its pixels cannot be decoded.
        runtime.addFile("image/damaged.png", "test-picture 6 3");
    }

    // Answers every read, then runs the decodes the runtime posted.
    void settle() {
        // Reads go first, because a decode needs the bytes that its read delivers.
        runtime.releaseAllReads();
        runtime.runPosted();
    }

    // Declared before the service, which is built from its display host; members are destroyed in
    // reverse order, so the runtime also outlives the fixture's pointer to the service.
    TestRuntime runtime;
    std::shared_ptr<TextureService> service =
        std::make_shared<TextureService>(runtime.displayHost());
    std::vector<double> progress;
    // Keeps each ratio in order of arrival, so tests can check the number of calls as well as
    // their values.
    TextureService::ProgressCall record = [this](double ratio) { progress.push_back(ratio); };
};

TEST_F(TextureServiceTest, LoadsTheQueueWithProgressAndOneFinalReport) {
    service->enqueue("image/a.png", "a");
    service->enqueue("image/b.png", "b");
    EXPECT_EQ(service->queueLength(), 2u);
    service->loadQueue(record);
    // The load takes the entries out of the queue at once, before any file has been read.
    EXPECT_EQ(service->queueLength(), 0u);
    // Pictures are binary: read as bytes, never as text.
    EXPECT_EQ(runtime.files().pendingKinds(),
              (std::vector<TestFiles::Kind>{TestFiles::Kind::Bytes, TestFiles::Kind::Bytes}));
    EXPECT_TRUE(progress.empty()); // nothing arrives inside the call
    EXPECT_EQ(service->getTexture("a"), nullptr);
    settle();
    // Each finished picture adds its share: with two queued, 1/2 and then 2/2.
    EXPECT_EQ(progress, (std::vector<double>{0.5, 1}));
    ASSERT_NE(service->getTexture("a"), nullptr);
    EXPECT_DOUBLE_EQ(service->getTexture("a")->width(), 4);
    EXPECT_DOUBLE_EQ(service->getTexture("b")->height(), 8);
    auto source = std::dynamic_pointer_cast<PixelTextureSource>(service->getTexture("a")->source());
    ASSERT_NE(source, nullptr);
    // In a 4 by 2 picture, (3, 1) is the last pixel, so the decode reached the end of the data.
    EXPECT_EQ(source->pixels().pixel(3, 1), 0xFF0000FFu);
    EXPECT_EQ(service->getNames(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TextureServiceTest, MissingAndBrokenFilesGiveEmptyTexturesAndReports) {
    service->enqueue("image/missing.png", "missing");
    service->enqueue("image/broken.png", "broken");
    service->enqueue("image/a.png", "a");
    service->loadQueue(record);
    settle();
    ASSERT_EQ(progress.size(), 3u);
    // Failed pictures count towards progress too. Of the three values only the last may be 1, so a
    // caller can take 1 as the end of the load.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 1);
    EXPECT_EQ(progress.back(), 1);
    for (const char* name : {"missing", "broken"}) {
        // A failed picture is still registered under its name, as an empty texture; null is what a
        // name gives before its load has settled or after its removal.
        ASSERT_NE(service->getTexture(name), nullptr) << name;
        EXPECT_TRUE(service->getTexture(name)->isEmpty()) << name;
    }
    EXPECT_FALSE(service->getTexture("a")->isEmpty());
    EXPECT_TRUE(runtime.logContains("image/missing.png"));
    EXPECT_TRUE(runtime.logContains("image/broken.png"));
}

TEST_F(TextureServiceTest, AFileReadAheadServesTheNextLoadOfItsPathOnly) {
    service->readAhead("image/a.png");
    service->readAhead("image/a.png"); // once is enough
    // The second request joins the first, so one read is waiting and not two.
    EXPECT_EQ(runtime.pendingReads(), (std::vector<std::string>{"image/a.png"}));
    settle();
    EXPECT_EQ(service->getTexture("a"), nullptr) << "reading ahead loads nothing";

    service->enqueue("image/a.png", "a");
    service->enqueue("image/b.png", "b");
    service->loadQueue(record);
    // Only b.png is read now, since the bytes of a.png are already held from the read ahead.
    EXPECT_EQ(runtime.pendingReads(), (std::vector<std::string>{"image/b.png"}));
    EXPECT_TRUE(progress.empty()); // nothing arrives inside the call
    settle();
    EXPECT_EQ(progress, (std::vector<double>{0.5, 1}));
    ASSERT_NE(service->getTexture("a"), nullptr);
    auto source = std::dynamic_pointer_cast<PixelTextureSource>(service->getTexture("a")->source());
    ASSERT_NE(source, nullptr);
    // The bytes held from the read ahead give the same pixels as an ordinary load.
    EXPECT_EQ(source->pixels().pixel(3, 1), 0xFF0000FFu);

    // What was read ahead is used once: the next load reads the file again.
    service->enqueue("image/a.png", "again");
    service->loadQueue(record);
    EXPECT_EQ(runtime.pendingReads(), (std::vector<std::string>{"image/a.png"}));
}

TEST_F(TextureServiceTest, ALoadAskingWhileTheFileIsStillReadAheadWaitsForThatRead) {
    service->readAhead("image/b.png");
    service->enqueue("image/b.png", "b");
    service->loadQueue(record);
    // The load adds no second read of its own; the one already waiting serves both requests.
    EXPECT_EQ(runtime.pendingReads(), (std::vector<std::string>{"image/b.png"}));
    settle();
    EXPECT_EQ(progress, (std::vector<double>{1}));
    ASSERT_NE(service->getTexture("b"), nullptr);
    EXPECT_DOUBLE_EQ(service->getTexture("b")->width(), 8);
}

TEST_F(TextureServiceTest, AFileReadAheadThatFailsIsReportedByTheLoadThatTakesIt) {
    service->readAhead("image/missing.png");
    service->readAhead("image/broken.png");
    settle();
    // A failed read ahead stays silent, because the file may never be wanted; the load that takes
    // the outcome reports it.
    EXPECT_FALSE(runtime.logContains("image/missing.png")) << "reported before any load asked";
    EXPECT_FALSE(runtime.logContains("image/broken.png")) << "reported before any load asked";
    service->enqueue("image/missing.png", "missing");
    service->enqueue("image/broken.png", "broken");
    service->loadQueue(record);
    // Both failures are already known when the load starts, yet they are still delivered later, so
    // a caller meets the same order whether or not the files were read ahead.
    EXPECT_FALSE(runtime.logContains("image/missing.png")) << "reported inside the call";
    settle();
    EXPECT_EQ(progress, (std::vector<double>{0.5, 1}));
    for (const char* name : {"missing", "broken"}) {
        ASSERT_NE(service->getTexture(name), nullptr) << name;
        EXPECT_TRUE(service->getTexture(name)->isEmpty()) << name;
    }
    EXPECT_TRUE(runtime.logContains("cannot load the picture 'image/missing.png'"));
    EXPECT_TRUE(runtime.logContains("cannot load the picture 'image/broken.png'"));
}

TEST_F(TextureServiceTest, AnEmptyQueueReportsOneLater) {
    service->loadQueue(record);
    EXPECT_TRUE(progress.empty());
    // No read is needed for an empty queue; the final 1 comes from posted work alone, so a caller
    // waiting for it is not left hanging.
    runtime.runPosted();
    EXPECT_EQ(progress, (std::vector<double>{1}));
}

TEST_F(TextureServiceTest, RemovingATextureFreesItsPixels) {
    service->enqueue("image/a.png", "a");
    service->enqueue("image/b.png", "b");
    service->loadQueue(record);
    settle();
    // Holding these pointers keeps the texture objects alive after removal, so the checks below
    // see their pixels being freed and not just the names disappearing.
    std::shared_ptr<Texture> a = service->getTexture("a");
    std::shared_ptr<Texture> b = service->getTexture("b");
    service->removeTexture("a");
    EXPECT_EQ(service->getTexture("a"), nullptr);
    EXPECT_FALSE(a->isDrawable());
    EXPECT_TRUE(b->isDrawable());
    // Purging does for the remaining textures what removal did for the one named.
    service->purge();
    EXPECT_FALSE(b->isDrawable());
    EXPECT_TRUE(service->getNames().empty());
}

TEST_F(TextureServiceTest, ALostContextDecodesTheFilesOfHeldTexturesAgain) {
    service->enqueue("image/a.png", "a");
    service->enqueue("image/b.png", "b");
    service->loadQueue(record);
    settle();
    // Removed before the context is lost, so that only a.png is read again below.
    service->removeTexture("b");
    // The same source object is checked before and after: its pixels are put back in place, so
    // holders of the texture need not fetch it again.
    auto source = std::dynamic_pointer_cast<PixelTextureSource>(service->getTexture("a")->source());
    runtime.gpu().loseContext();
    EXPECT_TRUE(source->pixelsLost());
    EXPECT_EQ(runtime.pendingReads(), (std::vector<std::string>{"image/a.png"}));
    settle();
    EXPECT_EQ(source->restoreCount(), 1);
    EXPECT_FALSE(source->pixelsLost());
    // The two values are those of the first load.
    EXPECT_EQ(progress.size(), 2u); // restoring reports no progress
}

TEST_F(TextureServiceTest, RestoringCanBeSwitchedOff) {
    service->enqueue("image/a.png", "a");
    service->loadQueue(record);
    settle();
    // Switched off after the load, so the setting also governs textures that already exist.
    service->setRestoresLostTextures(false);
    runtime.gpu().loseContext();
    EXPECT_TRUE(runtime.pendingReads().empty());
}

TEST_F(TextureServiceTest, OutcomesArrivingAfterTheServiceIsGoneAreDropped) {
    service->enqueue("image/a.png", "a");
    service->enqueue("image/broken.png", "broken");
    service->loadQueue(record);
    // This read is answered while the service exists and the other one after it is gone, so the
    // outcomes are cut off at two different stages. Neither may call the progress callback or
    // write to the log.
    runtime.releaseRead("image/a.png");
    service.reset();
    runtime.releaseAllReads();
    runtime.runPosted();
    EXPECT_TRUE(progress.empty());
    EXPECT_FALSE(runtime.logContains("broken"));
}

TEST_F(TextureServiceTest, APictureDecodedOnFirstUseIsReadByTheLoadAndDecodedWhenAsked) {
    // The third argument puts off the decoding until the pixels are first asked for; the file
    // itself is still read by the load.
    service->enqueue("image/a.png", "a", true);
    service->enqueue("image/b.png", "b");
    service->loadQueue(record);
    EXPECT_EQ(runtime.pendingReads(), (std::vector<std::string>{"image/a.png", "image/b.png"}));
    settle();
    EXPECT_EQ(progress, (std::vector<double>{0.5, 1}));
    // Taken after the load, so that the decode of b.png is already counted and only later ones
    // show as a difference.
    const int decoded = runtime.gpu().decodesAsked();
    std::shared_ptr<Texture> a = service->getTexture("a");
    ASSERT_NE(a, nullptr);
    // The state and size queries down to the height leave the picture undecoded. The call of
    // source() below is what decodes it, so these checks must come first.
    EXPECT_TRUE(a->isDeferred());
    EXPECT_FALSE(a->isEmpty());
    EXPECT_TRUE(a->isDrawable());
    EXPECT_DOUBLE_EQ(a->width(), 4);
    EXPECT_DOUBLE_EQ(a->height(), 2);
    auto source = std::dynamic_pointer_cast<PixelTextureSource>(a->source());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->pixels().pixel(3, 1), 0xFF0000FFu);
    EXPECT_EQ(runtime.gpu().decodesAsked(), decoded + 1);
    EXPECT_FALSE(a->isDeferred());
    // A second call hands back the same source and leaves the count as it was.
    EXPECT_EQ(a->source(), source) << "decoded once";
    EXPECT_EQ(runtime.gpu().decodesAsked(), decoded + 1);
}

TEST_F(TextureServiceTest, APictureDecodedOnFirstUseIsReportedWhereItFails) {
    struct Case {
        const char* path;
        bool reportedByTheLoad;
        double width;
    };
    // A missing file and a header that tells no size fail at the load, as any picture does;
    // damaged pixels under a sound header fail when first asked for, keeping the header's size.
    for (const Case& c : {Case{"image/missing.png", true, 0}, Case{"image/broken.png", true, 0},
                          Case{"image/damaged.png", false, 6}}) {
        // A fresh runtime for each case keeps the log of one from satisfying the check of another.
        TestRuntime scoped;
        auto own = std::make_shared<TextureService>(scoped.displayHost());
        scoped.addFile("image/broken.png", "not a picture at all");
        scoped.addFile("image/damaged.png", "test-picture 6 3");
        own->enqueue(c.path, "p", true);
        // An empty callback is passed here: a load can run without anyone following its progress.
        own->loadQueue({});
        scoped.releaseAllReads();
        scoped.runPosted();
        const std::string report = std::string("cannot load the picture '") + c.path + "'";
        // For damaged.png this must be false: its header was readable, so at this point nothing is
        // known to be wrong with it.
        EXPECT_EQ(scoped.logContains(report), c.reportedByTheLoad) << c.path;
        std::shared_ptr<Texture> texture = own->getTexture("p");
        ASSERT_NE(texture, nullptr) << c.path;
        EXPECT_DOUBLE_EQ(texture->width(), c.width) << c.path;
        // This first request for the pixels makes damaged.png fail. It has to stand before the
        // emptiness and log checks below, which for that file hold only afterwards.
        EXPECT_EQ(texture->source(), nullptr) << c.path;
        EXPECT_TRUE(texture->isEmpty()) << c.path;
        EXPECT_FALSE(texture->isDrawable()) << c.path;
        EXPECT_TRUE(scoped.logContains(report)) << c.path;
    }
}

TEST_F(TextureServiceTest, APartOfAPictureDecodedOnFirstUseWaitsForItsWhole) {
    service->enqueue("image/b.png", "b", true);
    service->loadQueue(record);
    settle();
    const int decoded = runtime.gpu().decodesAsked();
    std::shared_ptr<Texture> page = service->getTexture("b");
    // The region starts at (2, 4) and is 3 wide and 2 high, well inside the 8 by 8 page.
    std::shared_ptr<Texture> glyph = Texture::fromRegion(page, {2, 4, 3, 2});
    EXPECT_TRUE(glyph->isDeferred());
    EXPECT_TRUE(page->isDeferred()) << "cutting a part decodes nothing";
    // The width comes from the region, so it is known without any pixels.
    EXPECT_DOUBLE_EQ(glyph->width(), 3);
    EXPECT_EQ(runtime.gpu().decodesAsked(), decoded);
    // Asking the part for its source decodes the whole page once. The page then returns that same
    // source, which is why the count below grows by one and not by two.
    ASSERT_NE(glyph->source(), nullptr);
    EXPECT_EQ(glyph->source(), page->source()) << "the part shows its whole's pixels";
    EXPECT_EQ(glyph->region().x, 2);
    EXPECT_EQ(runtime.gpu().decodesAsked(), decoded + 1);
}

TEST_F(TextureServiceTest, APictureNeverDecodedNeitherRestoresNorDecodesWhenRemoved) {
    service->enqueue("image/a.png", "a", true);
    service->loadQueue(record);
    settle();
    const int decoded = runtime.gpu().decodesAsked();
    std::shared_ptr<Texture> a = service->getTexture("a");
    runtime.gpu().loseContext();
    // Losing the context takes nothing from a picture that has no decoded pixels, so its file is
    // not read again.
    EXPECT_TRUE(runtime.pendingReads().empty()) << "nothing to give back";
    service->removeTexture("a");
    EXPECT_FALSE(a->isDrawable());
    // Once removed, the texture gives no source and does not start the decode it had put off, as
    // the unchanged count shows.
    EXPECT_EQ(a->source(), nullptr);
    EXPECT_EQ(runtime.gpu().decodesAsked(), decoded);
}

} // namespace
