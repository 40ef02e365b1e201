/*
 * Checks the life of a layer under PlaLayerManager with the texture display. An opening runs
 * onOpen, the wait for textures or a jingle, onLoad, the transition and onDisplay; a close runs
 * onClose, the reverse transition and onUnload. Scenes write these calls into the fixture's
 * journal, which the tests compare with listOpen, the roots shown and a root's position. Tests
 * move time with stepFrames and finish loads with settleLoads, so they can stop between two steps.
 * The group's options decide whether a second request waits, is ignored or stacks.
 */
#include "root/process/PlaLayerManager.h"

#include "display/Sprite.h"
#include "root/LayerFixture.h"
#include "root/Too.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/media/LuAudio.h"

#include <gtest/gtest.h>

namespace {

using Journal = std::vector<std::string>;

class PlaLayerManagerTest : public LayerFixture {
protected:
    // A layer of `group` driven by the scene `label`, with the "open" transition.
    std::shared_ptr<PlaLayer> sceneLayer(const std::string& label, const std::string& group,
                                         PropertyBag options = {}) {
        // The recording scene replaces a classSource given in the options. The label is both the
        // layer's name and the prefix of its journal entries, so two layers of one test need
        // different labels.
        options.set("classSource", DynValue(scene(label)));
        auto layer = PlaLayerManager::addLayer(label, group, DynValue::bag(std::move(options)));
        addOpenTransition(layer);
        return layer;
    }

    // A texture group of one picture whose file the test releases.
    void textureGroup(const std::string& group) {
        // The group name is part of the path, so two groups never share a file and their loads can
        // be told apart.
        const std::string path = group + "/panel.png";
        runtime.addFile(path, TestGpuDisplay::pictureBytes(4, 4, 0xFF0000FF));
        Lu2StrBitmap::add("panel", group, path);
    }

    static double rootY(const std::shared_ptr<PlaLayer>& layer) {
        // Under the "open" transition this runs from -800, one screen height above, to 0 at rest.
        return layer->target().get("y").number();
    }

    // The journal's entries from `from` on.
    Journal since(std::size_t from) const { return Journal(journal.begin() + from, journal.end()); }
};

TEST_F(PlaLayerManagerTest, OpeningRunsItsStepsInOrderAroundTheTextureLoadAndTheTransition) {
    textureGroup("sceneTextures");
    PlaLayerManager::addLayerGroup("scene", 1, DynValue::bag({{"unity", true}}));
    auto layer = sceneLayer(
        "A", "scene", {{"idBitmap", "sceneTextures"}, {"idEvent", "A"}, {"idMusic", "theme"}});
    // The event group starts inactive, so the frames counted later show that the manager switched
    // it on.
    LuEvent::addGlobalEventGroup("A", "enterFrame", DynValue::bag({{"active", false}}));
    int sceneFrames = 0;
    LuEvent::addGlobalEvent(DynValue(makeFunction([&] { ++sceneFrames; })), "enterFrame", "A");

    PlaLayerManager::openLayer("A", "scene", "open", noting("complete"), noting("display"));
    EXPECT_EQ(journal, Journal({"A.onOpen"}));
    EXPECT_TRUE(layer->isOpen());
    EXPECT_TRUE(PlaLayerManager::listOpen().empty()) << "not shown before its images are in";
    runtime.stepFrames(3);
    EXPECT_EQ(journal, Journal({"A.onOpen"})) << "waits for the texture group";

    runtime.settleLoads();
    // The call given with the request runs before the scene's own one, here at the load and again
    // at the display.
    EXPECT_EQ(journal, Journal({"A.onOpen", "complete", "A.onLoad"}));
    EXPECT_TRUE(layer->callCompleteThisTime().isUndefined()) << "one-shot";
    ASSERT_EQ(PlaLayerManager::listOpen().size(), 1u);
    EXPECT_EQ(shownRoots(), rootsOf({layer}));
    EXPECT_DOUBLE_EQ(rootY(layer), -800) << "the start values are set at once";
    EXPECT_EQ(Too::currentMusic(), "theme");

    // Eight steps leave the root on its way, the ninth puts it at 0 and the tenth makes the
    // display calls. Position and callback are therefore one frame apart, and the two are checked
    // separately.
    runtime.stepFrames(8);
    EXPECT_GT(rootY(layer), -800);
    EXPECT_LT(rootY(layer), 0);
    runtime.stepFrame();
    EXPECT_DOUBLE_EQ(rootY(layer), 0);
    EXPECT_EQ(journal.size(), 3u) << "arrives at the end of its tenth frame";
    runtime.stepFrame();
    EXPECT_EQ(since(3), Journal({"display", "A.onDisplay"}));
    // These are the 8 + 1 + 1 frames since the layer was shown. The three stepped during the load
    // are missing because the group was still inactive then.
    EXPECT_EQ(sceneFrames, 10) << "the layer's event group runs while it is shown";

    runtime.stepFrames(5);
    EXPECT_EQ(journal.size(), 5u) << "no callback twice";
    EXPECT_EQ(sceneFrames, 15);
}

TEST_F(PlaLayerManagerTest, ClosingRunsTheReverseThenUnloadsAndLeavesTheDisplay) {
    textureGroup("closing");
    auto layer = sceneLayer("A", "scene", {{"idBitmap", "closing"}, {"idEvent", "A"}});
    LuEvent::addGlobalEventGroup("A", "mouseDown", DynValue::bag({{"active", false}}));
    int presses = 0;
    LuEvent::addGlobalEvent(DynValue(makeFunction([&] { ++presses; })), "mouseDown", "A");
    PlaLayerManager::openLayer("A", "scene", "open");
    runtime.settleLoads();
    runtime.stepFrames(10);
    // This press shows that the group is on while the layer is open; without it, the unchanged
    // count after the close would prove nothing.
    runtime.press(5, 5);
    EXPECT_EQ(presses, 1);
    journal.clear();

    PlaLayerManager::closeLayer("A", "scene", "open");
    EXPECT_EQ(journal, Journal({"A.onClose"}));
    EXPECT_FALSE(layer->isOpen());
    EXPECT_FALSE(layer->isFirstOpen());
    // Two notions of open part here: isOpen and the group's count drop as the close starts, while
    // listOpen keeps the layer until its transition has ended.
    EXPECT_EQ(layer->group()->numberOpenLayer(), 0u);
    EXPECT_EQ(PlaLayerManager::listOpen().size(), 1u) << "still shown while it leaves";
    runtime.press(5, 5);
    EXPECT_EQ(presses, 1) << "its event group is off from the start of the close";

    // The reverse keeps the timing of the opening: on its way after eight frames, at -800 after
    // nine, onUnload on the tenth.
    runtime.stepFrames(8);
    EXPECT_LT(rootY(layer), 0);
    EXPECT_GT(rootY(layer), -800);
    runtime.stepFrame();
    EXPECT_DOUBLE_EQ(rootY(layer), -800) << "back to the start values";
    EXPECT_EQ(journal.size(), 1u);
    runtime.stepFrame();
    EXPECT_EQ(journal, Journal({"A.onClose", "A.onUnload"}));
    EXPECT_TRUE(PlaLayerManager::listOpen().empty());
    EXPECT_EQ(DefStr::ROOT->numChildren(), 0u);
    EXPECT_FALSE(Lu2StrBitmap::getGroup("closing")->isLoad()) << "its textures are released";

    PlaLayerManager::closeLayer("A", "scene", "open");
    EXPECT_EQ(journal.size(), 2u) << "closing a closed layer does nothing";
}

TEST_F(PlaLayerManagerTest, AUnityGroupClosesTheOpenLayerWithTheReverseBeforeOpeningTheNext) {
    PlaLayerManager::addLayerGroup("scene", 1, DynValue::bag({{"unity", true}}));
    auto a = sceneLayer("A", "scene");
    auto b = sceneLayer("B", "scene");
    // A leaves to the left when B comes in with "fromRight".
    a->addTransition("toLeft", "fromRight",
                     std::make_shared<LuTransitionValue>(DynValue::bag({{"x", "-screen"}}),
                                                         DynValue::bag({{"x", 0}})));
    // The two names tie the transitions of the layers together: "fromRight" on B and "toLeft" on A
    // name each other. The first bag is the state off the screen and the second the state at rest,
    // so A's close takes x from 0 to -1280 and B's opening takes it from 1280 to 0.
    b->addTransition("fromRight", "toLeft",
                     std::make_shared<LuTransitionValue>(DynValue::bag({{"x", "screen"}}),
                                                         DynValue::bag({{"x", 0}})));
    PlaLayerManager::openLayer("A", "scene", "open");
    runtime.stepFrames(10);
    journal.clear();

    PlaLayerManager::openLayer("B", "scene", "fromRight", noting("B.complete"));
    EXPECT_EQ(journal, Journal({"A.onClose"}));
    // B is held as the group's next layer and nothing of it has run yet; its onOpen comes after
    // A.onUnload.
    ASSERT_TRUE(a->group()->nextLayer());
    EXPECT_EQ(a->group()->nextLayer()->layer, b);
    runtime.stepFrames(2);
    EXPECT_LT(a->target().get("x").number(), 0) << "A leaves by its transition reversing B's";
    EXPECT_DOUBLE_EQ(a->target().get("y").number(), 0);
    // With the two frames above this makes ten, which ends A's exit. B opens in that same step and
    // has not moved yet, hence its x of 1280.
    runtime.stepFrames(8);
    EXPECT_DOUBLE_EQ(a->target().get("x").number(), -1280);
    EXPECT_EQ(journal, Journal({"A.onClose", "A.onUnload", "B.onOpen", "B.complete", "B.onLoad"}));
    EXPECT_FALSE(a->group()->nextLayer()) << "the waiting layer is cleared once it opens";
    EXPECT_EQ(shownRoots(), rootsOf({b}));
    EXPECT_DOUBLE_EQ(b->target().get("x").number(), 1280);
    runtime.stepFrames(10);
    EXPECT_DOUBLE_EQ(b->target().get("x").number(), 0);
    EXPECT_EQ(journal.back(), "B.onDisplay");
}

TEST_F(PlaLayerManagerTest, AGroupThatDoesNotStackIgnoresRequestsUntilItsLayerStartsClosing) {
    PlaLayerManager::addLayerGroup("window", 3, DynValue::bag({{"stacking", false}}));
    auto first = sceneLayer("W1", "window");
    auto second = sceneLayer("W2", "window");
    PlaLayerManager::openLayer("W1", "window", "open");
    runtime.stepFrames(10);
    // While W1 is open this request is dropped for good, unlike in a unity group, which closes the
    // open layer and keeps the request for later.
    PlaLayerManager::openLayer("W2", "window", "open", noting("W2.complete"));
    EXPECT_FALSE(second->isOpen());
    EXPECT_TRUE(second->callCompleteThisTime().isUndefined())
        << "an ignored request stores nothing";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "W2.onOpen"), 0);

    PlaLayerManager::closeLayer("W1", "window", "open");
    // W1 frees its place as soon as its close starts, so the same request is now accepted although
    // W1 is still moving. With no textures or jingle to wait for, W2 reaches onLoad within this
    // call.
    PlaLayerManager::openLayer("W2", "window", "open");
    EXPECT_TRUE(second->isOpen());
    EXPECT_EQ(journal.back(), "W2.onLoad");
    EXPECT_EQ(PlaLayerManager::listOpen().size(), 2u) << "the first is still leaving";
    runtime.stepFrames(10);
    EXPECT_EQ(shownRoots(), rootsOf({second}));
}

TEST_F(PlaLayerManagerTest, OpenLayersStandByDepthWhateverTheOrderOfOpening) {
    PlaLayerManager::addLayerGroup("scene", 1);
    PlaLayerManager::addLayerGroup("interface", 2);
    PlaLayerManager::addLayerGroup("window", 3);
    auto bar = sceneLayer("bar", "interface");
    auto window = sceneLayer("window", "window");
    auto first = sceneLayer("first", "scene");
    auto second = sceneLayer("second", "scene");
    auto above = sceneLayer("above", "scene", {{"depth", 5}});
    // The depths in opening order are 3, 5, 2, 1 and 1, which sorts to first, second, bar, window,
    // above. The layer "above" belongs to the group of depth 1, but its own depth of 5 counts. Of
    // the two layers with equal depth, the one opened earlier stands lower.
    for (const auto& layer : {window, above, bar, first, second}) {
        PlaLayerManager::openLayerDirect(layer, "open");
    }
    const std::vector<std::shared_ptr<PlaLayer>> expected{first, second, bar, window, above};
    EXPECT_EQ(PlaLayerManager::listOpen(), expected);
    const std::vector<dyn::ObjectRef> roots = rootsOf(expected);
    EXPECT_EQ(shownRoots(), roots);

    // The bar stands in the middle of the order, so a reopened layer that was merely appended
    // would be noticed.
    PlaLayerManager::closeLayer("bar", "interface", "open");
    runtime.stepFrames(10);
    PlaLayerManager::openLayerDirect(bar, "open");
    EXPECT_EQ(PlaLayerManager::listOpen(), expected) << "a layer shown again finds its place";
    EXPECT_EQ(shownRoots(), roots);
}

TEST_F(PlaLayerManagerTest, AJingleSoundsAtTheNextOpeningOnly) {
    ASSERT_TRUE(LuAudio::add("fanfare", "sound", "fanfare.mp3"));
    // The sound is reported as loaded before the opening, so the jingle can start within
    // openLayer.
    ASSERT_TRUE(runtime.audio().reportLoad("fanfare.mp3", 1, 1));
    auto layer = sceneLayer("A", "scene", {{"audioJingle", DynValue::list({"fanfare", "sound"})}});
    ASSERT_TRUE(layer->audioJingle());
    PlaLayerManager::openLayer("A", "scene", "open");
    // The layer gives up its jingle when it starts, so another opening is silent unless
    // setAudioJingle is called again.
    EXPECT_FALSE(layer->audioJingle()) << "played once";
    EXPECT_EQ(runtime.audio().playing(), std::vector<int>{1});
    runtime.stepFrames(3);
    EXPECT_TRUE(shownRoots().empty()) << "the display waits for the jingle's end";
    // The audio manager's end call of the jingle leads on to the display.
    ASSERT_TRUE(runtime.audio().endChannel(1));
    EXPECT_EQ(PlaLayerManager::listOpen().size(), 1u);
    EXPECT_EQ(shownRoots().size(), 1u);
    runtime.stepFrames(10);
    PlaLayerManager::closeLayer("A", "scene", "open");
    runtime.stepFrames(10);
    // The ended channel is still listed, so a size of 1 means that no second sound has been
    // started up to here.
    EXPECT_EQ(runtime.audio().channels().size(), 1u);

    layer->setAudioJingle("fanfare", "sound");
    EXPECT_EQ(layer->getProperty("audioJingle").text(), "fanfare,sound");
    // Without arguments the setter clears the jingle, and the property then reads as null and not
    // as an empty text.
    layer->setAudioJingle();
    EXPECT_TRUE(layer->getProperty("audioJingle").isNull());
}

TEST_F(PlaLayerManagerTest, AStoppedJingleLeadsOnOnceAsWell) {
    LuAudio::addGroup("sound", {}, DynValue::bag({{"fadeOut", 2}}));
    ASSERT_TRUE(LuAudio::add("fanfare", "sound", "fanfare.mp3"));
    ASSERT_TRUE(runtime.audio().reportLoad("fanfare.mp3", 1, 1));
    auto layer = sceneLayer("A", "scene", {{"audioJingle", DynValue::list({"fanfare", "sound"})}});
    PlaLayerManager::openLayer("A", "scene", "open");
    // Stopping does not end the sound at once: the group's fadeOut of 2 runs first, and its end
    // leads on to the display.
    LuAudio::stopGroup("sound");
    EXPECT_TRUE(shownRoots().empty()) << "the jingle fades out first";
    runtime.stepFrames(2);
    EXPECT_EQ(shownRoots().size(), 1u);
    EXPECT_TRUE(runtime.audio().playing().empty());
    // The stop has already used up the channel, so a later end call cannot lead on to the display
    // a second time.
    EXPECT_FALSE(runtime.audio().endChannel(1)) << "no end after the stop";
    runtime.stepFrames(10);
    EXPECT_EQ(shownRoots().size(), 1u);
}

TEST_F(PlaLayerManagerTest, FirstOpenHoldsDuringTheFirstLoadOnly) {
    auto layer = sceneLayer("A", "scene");
    std::vector<bool> seen;
    // A sampler takes the place of the scene's journal entry, because isFirstOpen has to be read
    // during the call: it turns false once the close has started.
    layer->classSource()->setProperty(
        "onLoad", DynValue(makeFunction([&] { seen.push_back(layer->isFirstOpen()); })));
    for (int opening = 0; opening < 3; ++opening) {
        PlaLayerManager::openLayer("A", "scene", "open");
        // Ten frames let each transition finish, so every round is a whole opening followed by a
        // whole close.
        runtime.stepFrames(10);
        PlaLayerManager::closeLayer("A", "scene", "open");
        runtime.stepFrames(10);
    }
    EXPECT_EQ(seen, std::vector<bool>({true, false, false}));
}

TEST_F(PlaLayerManagerTest, ACloseDuringTheOpeningTransitionLeavesFromWhereItStands) {
    auto layer = sceneLayer("A", "scene");
    PlaLayerManager::openLayer("A", "scene", "open", {}, noting("display"));
    runtime.stepFrames(4);
    const double reached = rootY(layer);
    // The root must be strictly between its two ends here; from either end, the comparison after
    // the close would not show where the reverse began.
    ASSERT_GT(reached, -800);
    ASSERT_LT(reached, 0);
    journal.clear();

    PlaLayerManager::closeLayer("A", "scene", "open");
    // A reverse that started from the resting value would first jump close to 0, which would put y
    // above the value reached instead of below it.
    runtime.stepFrames(2);
    EXPECT_LT(rootY(layer), reached) << "it turns back at once";
    // Twenty frames are more than either transition needs, so a late onDisplay would have entered
    // the journal by now.
    runtime.stepFrames(20);
    EXPECT_DOUBLE_EQ(rootY(layer), -800);
    EXPECT_EQ(journal, Journal({"A.onClose", "A.onUnload"})) << "it never arrives";
    EXPECT_FALSE(layer->callDisplayThisTime().isUndefined())
        << "the display call of an opening that never arrived waits for the next";
    EXPECT_TRUE(PlaLayerManager::listOpen().empty());
}

TEST_F(PlaLayerManagerTest, ACloseWhileTheImagesLoadNeverShowsTheLayer) {
    textureGroup("slow");
    auto layer = sceneLayer("A", "scene", {{"idBitmap", "slow"}});
    PlaLayerManager::openLayer("A", "scene", "open");
    PlaLayerManager::closeLayer("A", "scene", "open");
    // The first ten frames let the close end while the textures are still missing; the ten after
    // the load give their late arrival time to show the layer, were it still able to.
    runtime.stepFrames(10);
    runtime.settleLoads();
    runtime.stepFrames(10);
    EXPECT_EQ(journal, Journal({"A.onOpen", "A.onClose", "A.onUnload"}));
    EXPECT_TRUE(PlaLayerManager::listOpen().empty());
    EXPECT_EQ(DefStr::ROOT->numChildren(), 0u);
}

TEST_F(PlaLayerManagerTest, ALayerOpenedAgainWhileItLeavesIsNotTakenAwayByThatClose) {
    textureGroup("again");
    auto layer = sceneLayer("A", "scene", {{"idBitmap", "again"}});
    // The unfinished exit moves y and the new opening moves alpha, so the two do not meet on a
    // common value. The old close has to be given up as such, or its end would unload a layer that
    // is open again.
    layer->addTransition("fade", "fade",
                         std::make_shared<LuTransitionValue>(DynValue::bag({{"alpha", 0}}),
                                                             DynValue::bag({{"alpha", 1}})));
    PlaLayerManager::openLayer("A", "scene", "open");
    runtime.settleLoads();
    runtime.stepFrames(10);
    PlaLayerManager::closeLayer("A", "scene", "open");
    runtime.stepFrames(3);
    journal.clear();

    PlaLayerManager::openLayer("A", "scene", "fade");
    // The abandoned close had about seven frames left, so twenty would bring out its onUnload if
    // it were still running.
    runtime.stepFrames(20);
    EXPECT_EQ(journal, Journal({"A.onOpen", "A.onLoad", "A.onDisplay"}));
    EXPECT_TRUE(layer->isOpen());
    EXPECT_EQ(PlaLayerManager::listOpen(), std::vector<std::shared_ptr<PlaLayer>>{layer});
    EXPECT_EQ(shownRoots(), rootsOf({layer}));
    // The earlier close must not release the textures either, since the reopened layer is showing
    // them.
    EXPECT_TRUE(Lu2StrBitmap::getGroup("again")->isLoad());
}

TEST_F(PlaLayerManagerTest, OpeningALayerThatIsOpeningOrOpenDoesNothing) {
    textureGroup("twice");
    auto layer = sceneLayer("A", "scene", {{"idBitmap", "twice"}});
    PlaLayerManager::openLayer("A", "scene", "open", noting("first"));
    // This request comes during the load and the third one when the layer is already open. Both
    // are dropped together with their callbacks, so "first" is the only completion noted.
    PlaLayerManager::openLayer("A", "scene", "open", noting("second"), noting("second display"));
    runtime.settleLoads();
    runtime.stepFrames(10);
    PlaLayerManager::openLayer("A", "scene", "open", noting("third"));
    runtime.stepFrames(10);
    EXPECT_EQ(journal, Journal({"A.onOpen", "first", "A.onLoad", "A.onDisplay"}));
    EXPECT_TRUE(layer->callCompleteThisTime().isUndefined());
}

TEST_F(PlaLayerManagerTest, ATextureGroupAlreadyLoadedGoesOnToReadyAtOnce) {
    textureGroup("shared");
    auto a = sceneLayer("A", "interface", {{"idBitmap", "shared"}});
    auto b = sceneLayer("B", "interface", {{"idBitmap", "shared"}});
    PlaLayerManager::openLayerDirect(a, "open");
    runtime.settleLoads();
    ASSERT_TRUE(Lu2StrBitmap::getGroup("shared")->isLoad());
    // The opening of A has brought the group in, so B reaches onLoad within this call and needs no
    // settleLoads.
    PlaLayerManager::openLayerDirect(b, "open");
    EXPECT_EQ(journal.back(), "B.onLoad");
    EXPECT_EQ(PlaLayerManager::listOpen().size(), 2u);

    // A texture group that does not exist is reported by the registry; the layer opens.
    auto c = sceneLayer("C", "interface", {{"idBitmap", "missing"}});
    PlaLayerManager::openLayerDirect(c, "open");
    EXPECT_TRUE(runtime.logContains("missing"));
    EXPECT_EQ(journal.back(), "C.onLoad");
}

TEST_F(PlaLayerManagerTest, AFailingCallbackIsReportedAndTheChainGoesOn) {
    auto layer = PlaLayerManager::addLayer(
        "A", "scene",
        DynValue::bag({{"classSource", DynValue(scene("A"))},
                       // Declares a parameter the manager never gives: the call fails.
                       {"callLoad", DynValue(makeFunction([](DynValue) {}))}}));
    addOpenTransition(layer);
    PlaLayerManager::openLayer("A", "scene", "open");
    // The failing call runs inside openLayer; the frames show that the transition and the display
    // call still follow.
    runtime.stepFrames(10);
    EXPECT_TRUE(runtime.logContains("La fonction n'a pu se lancer correctement"));
    EXPECT_EQ(journal, Journal({"A.onOpen", "A.onDisplay"})) << "the explicit call replaces onLoad";
}

TEST_F(PlaLayerManagerTest, UnknownGroupsLayersAndTransitionsChangeNothingElse) {
    auto layer = sceneLayer("A", "scene");
    // Each of these three calls names a group or a layer that does not exist. The real layer A
    // must stay closed and its scene must not be called.
    PlaLayerManager::openLayer("A", "nowhere", "open");
    PlaLayerManager::openLayer("B", "scene", "open");
    PlaLayerManager::closeLayer("B", "nowhere");
    EXPECT_EQ(PlaLayerManager::getLayer("A", "nowhere"), nullptr);
    EXPECT_EQ(PlaLayerManager::getLayerGroup("nowhere"), nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(layer->isOpen());

    // The empty transition name: one report, a stand-by that moves nothing, callbacks as ever.
    PlaLayerManager::openLayer("A", "scene");
    runtime.stepFrames(10);
    EXPECT_EQ(journal, Journal({"A.onOpen", "A.onLoad", "A.onDisplay"}));
    EXPECT_DOUBLE_EQ(rootY(layer), 0);
    EXPECT_EQ(std::count_if(runtime.logLines().begin(), runtime.logLines().end(),
                            [](const std::string& line) {
                                return line == "La transition «» est introuvable.";
                            }),
              1);
}

TEST_F(PlaLayerManagerTest, AWaitingLayerKeepsTheOneShotCallsOfItsRequest) {
    PlaLayerManager::addLayerGroup("scene", 1, DynValue::bag({{"unity", true}}));
    sceneLayer("A", "scene");
    auto b = sceneLayer("B", "scene");
    PlaLayerManager::openLayer("A", "scene", "open");
    runtime.stepFrames(10);
    journal.clear();
    // The two callbacks have to wait with the request while A leaves. If they were dropped on that
    // way, the journal would show only the scene's own calls for B.
    PlaLayerManager::openLayer("B", "scene", "open", noting("B.complete"), noting("B.display"));
    // Ten frames for A's exit and ten for B's entry.
    runtime.stepFrames(20);
    EXPECT_EQ(journal, Journal({"A.onClose", "A.onUnload", "B.onOpen", "B.complete", "B.onLoad",
                                "B.display", "B.onDisplay"}));
}

TEST_F(PlaLayerManagerTest, CallOnEachReachesEveryLayerOfTheGroupOpenOrNot) {
    sceneLayer("A", "scene");
    auto bare = std::make_shared<PlainObject>("Bare");
    // This class source takes setLayer but has no define, and the layer "none" has no class source
    // at all. The round must pass over both and still reach B, which was added after them.
    bare->setProperty("setLayer", DynValue(makeFunction([](DynValue) {})));
    PlaLayerManager::addLayer("plain", "scene", DynValue::bag({{"classSource", DynValue(bare)}}));
    PlaLayerManager::addLayer("none", "scene");
    sceneLayer("B", "scene");
    sceneLayer("W", "window");
    PlaLayerManager::openLayer("B", "scene", "open");
    journal.clear();

    // Without a group name the call goes to the "scene" group, so W gets only the call that names
    // "window".
    PlaLayerManager::callOnEach("define");
    PlaLayerManager::callOnEach("defineBeforeLoad", "window");
    PlaLayerManager::callOnEach("define", "nowhere");
    EXPECT_EQ(journal, Journal({"A.define", "B.define", "W.defineBeforeLoad"}));
}

TEST_F(PlaLayerManagerTest, CallForEachReachesTheOpenLayersOfTheGroupWithTheirArguments) {
    sceneLayer("A", "scene");
    sceneLayer("B", "scene");
    sceneLayer("C", "scene");
    sceneLayer("W", "window");
    // C is opened before A although it was added later, and the calls below follow the order of
    // opening.
    PlaLayerManager::openLayer("C", "scene", "open");
    PlaLayerManager::openLayer("A", "scene", "open");
    PlaLayerManager::openLayer("W", "window", "open");
    journal.clear();

    // The empty group name means "scene" and not every group: W is open too and gets nothing. B
    // belongs to the group but is closed, so it is left out as well.
    PlaLayerManager::callForEach("callResumeByConnection", "", {true});
    PlaLayerManager::callForEach("callNothing");
    PlaLayerManager::callForEach("callPause", "nowhere");
    EXPECT_EQ(journal, Journal({"C.onResumeByConnection true", "A.onResumeByConnection true"}));
}

TEST_F(PlaLayerManagerTest, PauseResumeAndConnectivityReachTheOpenSceneLayers) {
    sceneLayer("A", "scene");
    sceneLayer("B", "scene");
    PlaLayerManager::openLayer("A", "scene", "open");
    journal.clear();
    // B has not been opened, so none of the three notices may reach it.
    runtime.deactivate();
    runtime.activate();
    runtime.network().setAvailable(true);
    runtime.stepFrame(); // the monitor's report is a delivery of its own
    EXPECT_EQ(journal, Journal({"A.onPause", "A.onResume", "A.onResumeByConnection true"}));

    Too::lockAllScenes();
    // The closed layer B is examined on purpose, since the lock covers scenes that are not open,
    // unlike the notices above.
    auto root = PlaLayerManager::getLayer("B", "scene")->target().as<display::Sprite>();
    EXPECT_FALSE(root->touchable());
    EXPECT_FALSE(root->touchChildren());
    Too::lockAllScenes(false);
    EXPECT_TRUE(root->touchable());
}

TEST_F(PlaLayerManagerTest, AResetFreesTheLayersWithWhatTheirRootsHold) {
    auto layer = sceneLayer("A", "scene");
    PlaLayerManager::openLayer("A", "scene", "open");
    runtime.stepFrames(10);
    auto root = layer->target().as<display::Sprite>();
    // An element that leads back to its layer and its root, as a button does.
    auto button = std::make_shared<display::Sprite>();
    // These properties close a ring: the layer leads to its root, the root to the button, and the
    // button back to both. Shared pointers alone never free such a ring, so the reset has to break
    // it.
    button->setProperty("layer", DynValue(layer));
    button->setProperty("owner", layer->target());
    root->addChild(button);
    const std::weak_ptr<PlaLayer> layerLeft = layer;
    const std::weak_ptr<display::Sprite> rootLeft = root;
    const std::weak_ptr<FrameworkObject> sceneLeft = layer->classSource();
    // The test lets go of its own references first, because any one of them would keep its object
    // alive and the weak pointers from expiring.
    layer.reset();
    root.reset();
    button.reset();

    PlaLayerManager::reset();
    EXPECT_TRUE(PlaLayerManager::listOpen().empty());
    EXPECT_FALSE(PlaLayerManager::getLayerGroup("scene"));
    // The display root is emptied separately, as a child still held there would live on whatever
    // the manager lets go.
    DefStr::ROOT->removeChildren();
    EXPECT_TRUE(layerLeft.expired());
    EXPECT_TRUE(rootLeft.expired());
    EXPECT_TRUE(sceneLeft.expired()) << "the scene class and its layer let go of each other";
}

TEST_F(PlaLayerManagerTest, GroupsAndLayersAreMadeOnceWhateverTheArguments) {
    auto group = PlaLayerManager::addLayerGroup("window", 3, DynValue::bag({{"stacking", false}}));
    // The second call returns the existing group and ignores its depth of 7 and its stacking, so
    // whoever makes the group first settles its options.
    EXPECT_EQ(PlaLayerManager::addLayerGroup("window", 7, DynValue::bag({{"stacking", true}})),
              group);
    EXPECT_EQ(group->depth(), 3);
    EXPECT_FALSE(group->stacking());
    EXPECT_FALSE(group->unity());

    // The group "fresh" does not exist yet; addLayer makes it with the defaults checked below,
    // depth 1 and stacking allowed.
    auto layer = PlaLayerManager::addLayer("A", "fresh");
    EXPECT_EQ(PlaLayerManager::addLayer("A", "fresh", DynValue::bag({{"idBitmap", "x"}})), layer);
    EXPECT_EQ(layer->idBitmap(), "");
    auto fresh = PlaLayerManager::getLayerGroup("fresh");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->depth(), 1);
    EXPECT_TRUE(fresh->stacking());
    EXPECT_EQ(PlaLayerManager::getLayer("A", "fresh"), layer);
    EXPECT_EQ(layer->group(), fresh);
}

} // namespace
