/*
 * Loads the application from its real data files and checks the order of the load, the first
 * screen, the rolls and what a second launch remembers. Most tests call bootToScreen(), then tap
 * elements and step frames while reading the scene's elements and its combination. The load's
 * order is watched by check(), which runs after each delivery and numbers the moment it first sees
 * each stage. Because stop() keeps the storage, a second boot in the same test stands for the next
 * launch by the same user. Elements belong to one launch and are fetched again after it.
 */
#include "Main.h"
#include "appDef_ZZZ/ZZZCore.h"
#include "appDef_ZZZ/ZZZLoadWatch.h"
#include "appDef_ZZZ/ZZZView.h"
#include "appRun_ZZZ/ZZZReelMotion.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "display/FontRegistry.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "integration/ApplicationFixture.h"
#include "integration/DeployedIdentity.h"
#include "plug/Tes.h"
#include "plug/element/PlaStandardElement.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "plug/load/PlaLoadList.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "root/object/PlaLayer.h"
#include "support/ErrorReports.h"
#include "support/FileContents.h"
#include "vexa/bilumoStr/Lu2StrImage.h"
#include "vexa/lumo/display/LuText.h"
#include "vexa/lumo/net/LuHTML.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Order = ApplicationFixture::Order;

// The moments of the load, numbered by the check that first saw each.
struct Moments {
    // Each stays empty until its moment is seen, which tells "not reached" from a number and lets
    // check() record it once.
    std::optional<int> assetsCall, firstLayerLoaded, loadComplete, screenBuilt, arrived;
};

class ApplicationOnRealDataTest : public ApplicationFixture {
protected:
    // The load list gives an entry's progress as a percentage. The list must exist already, so
    // callers make sure of that first.
    bool entryComplete(std::string_view name) const {
        return ZZZCore::listLoad()->getList(name).toNumber() >= 100;
    }

    // Checks, after each delivery, what each moment of the load needs, and notes when each
    // moment is first seen.
    void check() {
        ++checks;
        // The first layer appears at the 85 % call, so at this moment the whole data side of the
        // load must be complete; the first layer's pictures are the one group still to come.
        if (ZZZView::initLayer() && !moments.assetsCall) {
            moments.assetsCall = checks;
            EXPECT_TRUE(entryComplete("animationSpriteSheets")) << "85 % before the animations";
            for (const char* entry :
                 {"global", "values", "audioData", "audio", "text", "bitmapData", "dataAnimation",
                  "dataFont", "font", "dataBuild", "builds"}) {
                EXPECT_TRUE(entryComplete(entry)) << "85 % before " << entry;
            }
        }
        // The list is tested before entryComplete(), which reads it without a test of its own,
        // since check() can run before the load has set it up.
        if (ZZZCore::listLoad() && entryComplete("bitmapFirstLayer") && !moments.firstLayerLoaded) {
            moments.firstLayerLoaded = checks;
            // The block above has already run in this call, so seeing both moments in one check
            // passes here; the strict comparison at the end of the load test is what keeps them
            // apart.
            EXPECT_TRUE(moments.assetsCall) << "the first layer loaded before the 85 % call";
        }
        if (ZZZCore::isLoadComplete() && !moments.loadComplete) {
            moments.loadComplete = checks;
            EXPECT_TRUE(display::FontRegistry::find("word")) << "100 % before the fonts";
            EXPECT_TRUE(display::FontRegistry::find("media")) << "100 % before the fonts";
            EXPECT_TRUE(ZZZCore::dataList()->get("fr").isBag()) << "100 % before the lists";
            EXPECT_TRUE(LuText::getText("text", "texts")->list().isSet("fr"))
                << "100 % before the French texts";
            EXPECT_TRUE(LuText::getText("text", "texts")->list().isSet("en"))
                << "100 % before the English texts";
        }
        // The first word's field stands for the whole screen: it is empty until the scene has
        // built its elements.
        if (ZZZScene::elements().word1Field && !moments.screenBuilt) {
            moments.screenBuilt = checks;
            EXPECT_TRUE(ZZZCore::isLoadComplete()) << "the screen was built before 100 %";
            EXPECT_EQ(ZZZScene::elements().word1Field->text(),
                      ZZZScene::combination().entry(ZZZCombination::WORD1));
        }
        const std::shared_ptr<display::Sprite> root = layerRoot();
        // A negative height means that the layer is still sliding in from above, and the splash
        // has to stay behind it until it covers the screen.
        if (root && root->parent() && root->y() < 0) {
            EXPECT_TRUE(splashShows()) << "the splash went before the layer arrived";
        }
        if (moments.screenBuilt && !splashShows() && !moments.arrived) {
            moments.arrived = checks;
            EXPECT_EQ(root->y(), 0) << "the splash went before the opening transition ended";
        }
    }

    Moments moments;
    // Counts the calls of check() and not the frames: a frame makes one for each answered read and
    // two more, so moments within one frame still get an order. The count runs on over several
    // starts, as only numbers of one load are compared.
    int checks = 0;
};

TEST_F(ApplicationOnRealDataTest, TheLoadReachesTheScreenInItsOrderWhateverTheOrderOfReads) {
    for (Order order : {Order::AsAsked, Order::NewestFirst, Order::ListsLast}) {
        SCOPED_TRACE(static_cast<int>(order));
        moments = {};
        // bootToScreen() gives -1 when the screen does not arrive within the limit, so a result
        // above 0 means success.
        ASSERT_GT(bootToScreen(order, 400, [this] { check(); }), 0)
            << "the screen never arrived; " << ZZZLoadWatch::report();
        // The optionals are dereferenced just below, so an unseen moment has to end the test here.
        ASSERT_TRUE(moments.assetsCall && moments.firstLayerLoaded && moments.loadComplete &&
                    moments.screenBuilt && moments.arrived);
        EXPECT_LT(*moments.assetsCall, *moments.firstLayerLoaded);
        // Equality is allowed because the screen may be built in the same step that completes the
        // load, leaving no check between the two.
        EXPECT_LE(*moments.loadComplete, *moments.screenBuilt);
        EXPECT_LT(*moments.screenBuilt, *moments.arrived);
        // The eleven entries looped over in check(), together with animationSpriteSheets and
        // bitmapFirstLayer, make 13.
        EXPECT_EQ(ZZZCore::listLoad()->number(), 13);
        EXPECT_FALSE(ZZZLoadWatch::hasFailed()) << ZZZLoadWatch::report();
        // Error reports only: the social bridge's traces of an offline start say "Erreur" too.
        EXPECT_FALSE(runtime.logContains("Erreur dans la fonction"))
            << "the load reported a problem: " << testing::PrintToString(runtime.logLines());
        // The load list and the report are read before this, since stopping forgets the state of
        // the run.
        stop();
        runtime.clearLog();
    }
}

TEST_F(ApplicationOnRealDataTest, TheCoreAndTheSceneTraceEachStepOfTheLoadAndOfTheRun) {
    // Has to come before the boot, or the first steps of the core would not be in the log.
    Tes::setTracesToLog(true);
    ASSERT_GT(bootToScreen(), 0);
    runtime.deactivate();
    runtime.activate();
    runtime.network().setAvailable(true);
    frames(2);
    std::vector<std::string> steps;
    for (const std::string& line : runtime.logLines()) {
        // The core's lines count only when they carry the dashes of a step; the scene's all count,
        // since "( First Open )" has no dashes.
        if (line.starts_with("ZZZ CORE: --") || line.starts_with("ZZZ SCENE: ")) {
            steps.push_back(line);
        }
    }
    // The scene is defined inside the opening, between its onOpen and its onLoad; it then hears
    // of the application going to the background and back, and of the network coming back.
    EXPECT_EQ(steps, (std::vector<std::string>{"ZZZ CORE: -- Initialisation", "ZZZ CORE: -- Load",
                                               "ZZZ SCENE: -- Define Before Load",
                                               "ZZZ SCENE: -- Open", "ZZZ CORE: -- Load End --",
                                               "ZZZ SCENE: -- Define", "ZZZ SCENE: -- Load",
                                               "ZZZ SCENE: ( First Open )", "ZZZ SCENE: -- Display",
                                               "ZZZ SCENE: -- Pause", "ZZZ SCENE: -- Resume",
                                               "ZZZ SCENE: -- Resume By Connection : true"}));
}

TEST_F(ApplicationOnRealDataTest, TheLoadEndSetsUpTheLoaderAndFromTheSecondLaunchAsksForARating) {
    deployed::useIdentity(runtime);
    ASSERT_GT(bootToScreen(), 0);
    ASSERT_TRUE(PlaStandardElement::loaderStrText());
    EXPECT_EQ(PlaStandardElement::loaderStrText()->text(), "please wait");
    EXPECT_TRUE(runtime.dialogs().shown().empty()) << "a rating asked at the first launch";
    const DynValue& splash = PlaStandardElement::splashOptions();
    EXPECT_EQ(splash.get("xShift").toNumber(), 30);
    EXPECT_EQ(splash.get("yShift").toNumber(), 121);

    // The storage survives the stop, so the boot that follows is the second launch in the
    // application's eyes.
    stop();
    bool askedOverTheSplash = false;
    ASSERT_GT(bootToScreen(Order::AsAsked, 400,
                           [&] {
                               // Looked at after each delivery and kept once true, because a
                               // prompt shown over the splash for a moment would not be seen at
                               // the end.
                               askedOverTheSplash =
                                   askedOverTheSplash ||
                                   (!runtime.dialogs().shown().empty() && splashShows());
                           }),
              0);
    EXPECT_FALSE(askedOverTheSplash) << "the prompt waits until the screen has arrived";
    ASSERT_EQ(runtime.dialogs().shown().size(), 1u);
    // The five parts of the language's "rateBox", each with the spaces around its ";".
    const platform::DialogRecord& rate = runtime.dialogs().shown().front();
    EXPECT_EQ(rate.title, "Do you like Zibbo? ");
    EXPECT_EQ(rate.message, " You can give it a note and leave a comment. ");
    EXPECT_EQ(rate.buttons, (std::vector<std::string>{" Sure! ", " Later... ", " Nope!"}));
}

// The value file with its animation entry aimed at no data slot, and one more entry whose call
// names no load operation (completing an entry that is complete already).
class ValueFileEntriesTest : public ApplicationOnRealDataTest {
protected:
    // The file is changed in the constructor, before the test body boots the application, so that
    // the load reads the changed entries.
    ValueFileEntriesTest() {
        const std::filesystem::path values = useCopyOfDataRoot() / "ZZZ/data/value.xml";
        std::string text = fileContents(values);
        // The 17 characters replaced are target="dataAnim" itself: 7 for target=, 2 quotes and 8
        // for the name.
        text.replace(text.find("target=\"dataAnim\""), 17, "target=\"dataNone\"");
        // Replacing no characters inserts the spare entry just before the list's closing tag,
        // which makes it the last one.
        text.replace(text.find("</xml>"), 0,
                     "<spare path=\"data/anim.xml\" target=\"dataAnim\" load=\"global\" "
                     "call=\"loadNothing\"/>");
        std::ofstream(values) << text;
    }
};

TEST_F(ValueFileEntriesTest, AreReportedAndStillCompleteTheirEntry) {
    // The animation entry's call and completion are still made, or the load would stop.
    ASSERT_GT(bootToScreen(), 0) << "an entry that cannot be used stopped the load";
    const std::vector<std::vector<std::string>> written = errorReports(runtime.logLines());
    const std::vector<std::string> noSlot = {
        "Erreur dans la fonction loadAssetsComplete() de ZZZ CORE",
        "Le XML au chemin : data/anim.xml a bien été chargé.",
        "mais le script principal ne possède pas d'objet au nom dataNone pour recevoir les "
        "données."};
    const std::vector<std::string> noCall = {
        "Erreur dans la fonction loadAssetsComplete() de ZZZ CORE",
        "Le XML au chemin : data/anim.xml a bien été chargé.",
        "mais le script principal ne possède pas de fonction loadNothing() à appeler."};
    // Each report must appear once, and the total of 2 below rules out any other, so neither entry
    // causes a further error.
    EXPECT_EQ(std::count(written.begin(), written.end(), noSlot), 1);
    EXPECT_EQ(std::count(written.begin(), written.end(), noCall), 1);
    EXPECT_EQ(written.size(), 2u) << testing::PrintToString(written);
}

TEST_F(ApplicationOnRealDataTest, TheFirstLaunchShowsThePlaceholderAndTheMedia) {
    ASSERT_GT(bootToScreen(), 0);
    const ZZZScene::Elements& e = ZZZScene::elements();
    EXPECT_EQ(e.word1Field->text(), "...");
    EXPECT_EQ(e.word2Field->text(), "...");
    EXPECT_EQ(e.mediaField->text(), "...");
    EXPECT_TRUE(ZZZScene::combination().hasMedia());
    // The container carries its two resting heights in its own parameters: yDown while the media
    // shows, yUp once it is hidden.
    EXPECT_EQ(e.mediaContainer->y(), e.mediaContainer->param()->get("yDown").toNumber());
    EXPECT_EQ(Main::exitStatus(0, true), 0);
    // The screen shows its placeholders and the media without any stored value, so these are
    // defaults and not the remains of an earlier run.
    for (const char* key : {"word1", "word2", "media", "hasMedia"}) {
        EXPECT_TRUE(LuHTML::getShareVar(key).isNullish()) << key << " written before a draw";
    }
}

// The frame, counted from the touch, at which each slot's roll starts its slide-out.
class RollTest : public ApplicationOnRealDataTest {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use the scene's
    // elements without checking them.
    void SetUp() override { ASSERT_GT(bootToScreen(), 0); }
};

TEST_F(RollTest, RollAllStartsTheThreeRollsOnTheSecondEighteenthAndThirtyThirdFrames) {
    tapOn(*ZZZScene::elements().buttonRoll);
    // The touch locks all three slots at once, before any frame has run; the rolls start later,
    // which the loop below measures.
    EXPECT_TRUE(ZZZScene::combination().isRolling(ZZZCombination::WORD1) &&
                ZZZScene::combination().isRolling(ZZZCombination::WORD2) &&
                ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
    std::optional<int> word1, word2, media;
    for (int count = 1; count <= 40; ++count) {
        frame();
        if (rolling(ZZZCombination::WORD1) && !word1) {
            word1 = count;
        }
        if (rolling(ZZZCombination::WORD2) && !word2) {
            word2 = count;
        }
        if (rolling(ZZZCombination::MEDIA) && !media) {
            media = count;
        }
    }
    // The rolls are staggered: the second word starts 16 frames after the first, and the media 15
    // frames after that.
    EXPECT_EQ(word1, 2);
    EXPECT_EQ(word2, 18);
    EXPECT_EQ(media, 33);
    frames(80);
    // One click, then each slot's own sound as its roll starts.
    std::vector<std::string> played;
    for (const std::string& event : runtime.audio().events()) {
        if (event.starts_with("play ")) {
            // Drops the five characters of "play " and stops before " #": "play a.mp3 #1" has its
            // mark at 10, so 10 - 5 characters are kept, giving "a.mp3".
            played.push_back(event.substr(5, event.find(" #") - 5));
        }
    }
    EXPECT_EQ(played, (std::vector<std::string>{
                          "ZZZ/audio/sound/click.mp3", "ZZZ/audio/sound/roll.mp3",
                          "ZZZ/audio/sound/roll.mp3", "ZZZ/audio/sound/rollMedia.mp3"}));
}

TEST_F(RollTest, AWordRollSpinsItsStripAndUnlocksAtTheEndOfItsSlideIn) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    tapOn(*e.word1Area);
    ASSERT_TRUE(ZZZScene::combination().isRolling(ZZZCombination::WORD1));
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::WORD2))
        << "a touch on word 1 rolls word 1 alone";
    int spinning = 0;
    int frameCount = 0;
    // The limit of 200 frames ends the loop if the slot never unlocks, and the frame count below
    // then fails.
    while (ZZZScene::combination().isRolling(ZZZCombination::WORD1) && frameCount < 200) {
        frame();
        ++frameCount;
        // While the strip spins the field is out of its container and its index is negative, so
        // each such frame adds 1.
        spinning += e.word1Text->getChildIndex(*e.word1Field) < 0;
    }
    EXPECT_EQ(spinning, ZZZReelMotion::SPIN_FRAMES);
    // A roll is a slide-out, a spin and a slide-in, with the slot locked throughout. The sum
    // leaves no room for a delay before a word rolled on its own.
    EXPECT_EQ(frameCount, 2 * ZZZReelMotion::SLIDE_FRAMES + ZZZReelMotion::SPIN_FRAMES);
    EXPECT_EQ(e.word1Text->x(), 0) << "unlocked before the slide-in ended";
    ASSERT_EQ(e.word1Text->numChildren(), 1) << "the strip stays after the roll";
    EXPECT_EQ(e.word1Text->getChildAt(0), e.word1Field);
    EXPECT_NE(e.word1Field->text(), "...");
    EXPECT_EQ(e.word1Field->text(), ZZZScene::combination().entry(ZZZCombination::WORD1));
}

TEST_F(RollTest, ASecondRollAllDuringTheRollSchedulesNothing) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    tapOn(*e.buttonRoll);
    frames(5);
    tapOn(*e.buttonRoll);
    int slideOuts = 0;
    bool wasRolling = false;
    for (int count = 0; count < 200; ++count) {
        frame();
        // Recognises the slide-out alone: the transition runs, the field and not the strip is in
        // the container, and it lies left of its place. The placeholder text tested below excludes
        // the slide-in, which brings the drawn word.
        const bool now = rolling(ZZZCombination::WORD1) &&
                         e.word1Text->getChildAt(0) == e.word1Field && e.word1Text->x() < 0;
        if (now && !wasRolling && e.word1Field->text() == "...") {
            // Counted where the state turns from false to true, so a slide-out of many frames
            // counts once, even one already running when the loop begins.
            ++slideOuts;
        }
        wasRolling = now;
    }
    EXPECT_EQ(slideOuts, 1);
    // A roll scheduled again would restart the slot's slide-out, unseen, with its sound.
    EXPECT_EQ(plays("click"), 2) << "the second touch still clicks";
    // The two word slots share the "roll" sound, so one round makes 2 of it and 1 of "rollMedia";
    // a round scheduled again would add to both.
    EXPECT_EQ(plays("roll"), 2);
    EXPECT_EQ(plays("rollMedia"), 1);
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::WORD1) ||
                 ZZZScene::combination().isRolling(ZZZCombination::WORD2) ||
                 ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
}

TEST_F(RollTest, ARestartShowsTheLastCombinationAndKeepsTheMediaHidden) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    tapOn(*e.buttonRoll);
    frames(120);
    ASSERT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
    // The words are copied into strings here, since they are compared after a stop that discards
    // the scene they come from.
    const std::string word1 = ZZZScene::combination().entry(ZZZCombination::WORD1);
    const std::string word2 = ZZZScene::combination().entry(ZZZCombination::WORD2);
    const std::string media = ZZZScene::combination().entry(ZZZCombination::MEDIA);
    EXPECT_NE(word1, word2);
    EXPECT_NE(media, "...");
    // The button shows below the media panel, in front of which nothing else lies.
    const display::Rectangle direction = e.buttonDirection->getBounds(nullptr);
    // Touches the button 5 units above its lower edge rather than in the middle: with a top at 100
    // and a height of 60, that is 155 and not 130.
    tap(direction.x + direction.width / 2, direction.y + direction.height - 5);
    frames(20);
    EXPECT_FALSE(ZZZScene::combination().hasMedia());

    stop();
    ASSERT_GT(bootToScreen(), 0);
    const ZZZScene::Elements& again = ZZZScene::elements();
    EXPECT_EQ(again.word1Field->text(), word1);
    EXPECT_EQ(again.word2Field->text(), word2);
    // Hiding the media does not discard it: the drawn entry comes back from storage even though
    // its panel stays up.
    EXPECT_EQ(ZZZScene::combination().entry(ZZZCombination::MEDIA), media);
    EXPECT_FALSE(ZZZScene::combination().hasMedia());
    EXPECT_EQ(again.mediaContainer->y(), again.mediaContainer->param()->get("yUp").toNumber());
}

} // namespace
