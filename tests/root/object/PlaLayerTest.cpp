/*
 * Exercises layers and their groups as PlaLayerManager makes them, on the started-up stage of
 * LayerFixture, 1280 x 800. A layer takes its ids, depth, callbacks and root from its options,
 * then falls back on its scene class, its group or a default; the tests pin that order. Scene
 * classes and call values write into the fixture's journal, so the order of entries shows what was
 * called and when. Transitions and zooms are added or started on a layer and, for zooms, followed
 * by stepping frames.
 */
#include "root/object/PlaLayer.h"

#include "display/Sprite.h"
#include "root/Def.h"
#include "root/LayerFixture.h"
#include "root/gpu/PlaSceneRootStr.h"
#include "root/object/PlaScreenValue.h"
#include "vexa/lumo/core/LuFunction.h"

#include <gtest/gtest.h>

namespace {

using PlaLayerTest = LayerFixture;

// Names the bag type so that nested brace lists can be written as options; the entries are taken
// by value to be moved on into the bag.
DynValue bagOf(PropertyBag entries) {
    return DynValue::bag(std::move(entries));
}

TEST_F(PlaLayerTest, IdsComeFromTheOptionsElseFromTheSceneClass) {
    // The ID of the scene class serves for events and music, but not for pictures.
    auto fromScene = PlaLayerManager::addLayer(
        "a", "scene", bagOf({{"classSource", DynValue(scene("A", "scene"))}}));
    EXPECT_EQ(fromScene->idEvent(), "scene");
    EXPECT_EQ(fromScene->idMusic(), "scene");
    EXPECT_EQ(fromScene->idBitmap(), "");

    // The class has an ID here too, yet each id given in the options wins over it.
    auto given = PlaLayerManager::addLayer("b", "scene",
                                           bagOf({{"classSource", DynValue(scene("B", "scene"))},
                                                  {"idEvent", "events"},
                                                  {"idMusic", "stop"},
                                                  {"idBitmap", "pictures"}}));
    EXPECT_EQ(given->idEvent(), "events");
    EXPECT_EQ(given->idMusic(), "stop");
    EXPECT_EQ(given->idBitmap(), "pictures");

    auto bare = PlaLayerManager::addLayer("c", "scene");
    EXPECT_EQ(bare->idEvent(), "");
    EXPECT_EQ(bare->idMusic(), "");
}

TEST_F(PlaLayerTest, ADepthOfZeroOrNoneTakesTheGroupsDepth) {
    PlaLayerManager::addLayerGroup("interface", 2);
    // An undefined option, null, zero and also a negative depth fall back on the group's 2. The
    // text "7" is read as a number and counts as given.
    const std::pair<DynValue, int> cases[] = {{DynValue(), 2}, {0, 2}, {DynValue::null(), 2},
                                              {-1, 2},         {4, 4}, {"7", 7}};
    int index = 0;
    for (const auto& [option, depth] : cases) {
        // The index gives every case a layer name of its own within the one group.
        auto layer = PlaLayerManager::addLayer("layer" + std::to_string(index++), "interface",
                                               bagOf({{"depth", option}}));
        EXPECT_EQ(layer->depth(), depth) << option.text();
        // The depth read by name must agree with the accessor, since both ways are open to
        // callers.
        EXPECT_EQ(layer->getProperty("depth").number(), depth);
    }
}

// The lookup has three stages: the call value from the options, the operation of the scene class,
// then undefined. The given close is compared but not called, which is why the journal has no
// entry for it.
TEST_F(PlaLayerTest, CallbacksPreferTheGivenCallValueThenTheSceneClassOperation) {
    auto source = scene("S");
    const DynValue given = noting("given close");
    auto layer = PlaLayerManager::addLayer(
        "a", "scene", bagOf({{"classSource", DynValue(source)}, {"callClose", given}}));
    EXPECT_TRUE(layer->call(PlaLayer::Callback::Close).identical(given));
    EXPECT_TRUE(layer->getProperty("callClose").identical(given));
    LuFunction::directCall(layer->getProperty("callPause"));
    // The argument must arrive with the call; the journal writes it after the label.
    LuFunction::directCall(layer->call(PlaLayer::Callback::ResumeByConnection), {false});
    EXPECT_EQ(journal, std::vector<std::string>({"S.onPause", "S.onResumeByConnection false"}));

    // The operation is looked up at each reading: a scene class that changes is followed.
    source->setProperty("onLoad", DynValue());
    EXPECT_TRUE(layer->call(PlaLayer::Callback::Load).isUndefined());
    // With neither a call value nor a scene class the callback is undefined, so a caller must
    // expect a value that is no function.
    EXPECT_TRUE(
        PlaLayerManager::addLayer("b", "scene")->call(PlaLayer::Callback::Open).isUndefined());
}

// Giving the same scene class to a second layer does not move its layer property, so code in the
// scene keeps reaching the first layer. The second layer still holds the class and calls its
// operations.
TEST_F(PlaLayerTest, ASceneClassStaysBoundToTheFirstLayerItIsGiven) {
    auto source = scene("S");
    auto first =
        PlaLayerManager::addLayer("a", "scene", bagOf({{"classSource", DynValue(source)}}));
    EXPECT_TRUE(source->getProperty("layer").identical(DynValue(first)));
    auto second =
        PlaLayerManager::addLayer("b", "scene", bagOf({{"classSource", DynValue(source)}}));
    EXPECT_TRUE(source->getProperty("layer").identical(DynValue(first)));
    // The second layer works all the same.
    EXPECT_EQ(second->classSource(), source);
    // The fixture's "open" transition has to be added before the layer is opened by that name.
    addOpenTransition(second);
    PlaLayerManager::openLayerDirect(second, "open");
    EXPECT_EQ(journal, std::vector<std::string>({"S.onOpen", "S.onLoad"}));

    // Without setLayer: the layer is made and works, and its scene's operations still serve.
    auto unfit = std::make_shared<PlainObject>("Unfit");
    // This object has a single operation and no setLayer; adding a layer with it must not fail for
    // that.
    unfit->setProperty("onOpen", noting("U.onOpen"));
    auto third = PlaLayerManager::addLayer("c", "scene", bagOf({{"classSource", DynValue(unfit)}}));
    PlaLayerManager::openLayerDirect(third);
    EXPECT_EQ(journal.back(), "U.onOpen");
}

TEST_F(PlaLayerTest, ScreenWordsAreResolvedOnceWhenTheTransitionIsAdded) {
    auto layer = PlaLayerManager::addLayer("a", "scene");
    // The property decides the measure that "screen" stands for: x gives the width 1280, y and
    // scaleY the height 800, and a leading minus negates it. Numbers and other words such as
    // "other" pass unchanged.
    auto transition = std::make_shared<LuTransitionValue>(
        bagOf({{"y", "-screen"}, {"x", "-screen"}, {"alpha", 0}}),
        bagOf({{"x", "screen"}, {"scaleY", "screen"}, {"y", "other"}}));
    layer->addTransition("slide", "back", transition);
    // The layer keeps the very object it was given and resolves the words inside it, so a
    // transition shared between layers carries its resolved numbers along.
    EXPECT_EQ(layer->getTransition("slide"), transition);
    EXPECT_DOUBLE_EQ(transition->start().get("y").number(), -800);
    EXPECT_DOUBLE_EQ(transition->start().get("x").number(), -1280);
    EXPECT_DOUBLE_EQ(transition->start().get("alpha").number(), 0);
    EXPECT_DOUBLE_EQ(transition->end().get("x").number(), 1280);
    EXPECT_DOUBLE_EQ(transition->end().get("scaleY").number(), 800);
    EXPECT_EQ(transition->end().get("y").text(), "other");

    Def::SCREEN->setIsPortrait(true); // the screen turns: the values stay
    EXPECT_DOUBLE_EQ(transition->end().get("x").number(), 1280);
    // The lookup goes from the reverse name to the name of the transition, not the other way
    // round: "slide" is no reverse name and finds nothing.
    EXPECT_EQ(layer->getTransitionReverse("back"), "slide");
    EXPECT_EQ(layer->getTransitionReverse("slide"), "");
}

// An unknown name still yields a usable transition, so callers need no null check. Its start and
// end are both at 0, hence no movement. The log texts are matched literally and must change
// together with the messages.
TEST_F(PlaLayerTest, AnUnknownTransitionIsReportedAndStandsStill) {
    auto layer = PlaLayerManager::addLayer("a", "scene");
    auto standBy = layer->getTransition("missing");
    ASSERT_TRUE(standBy);
    EXPECT_TRUE(runtime.logContains("La transition «missing» est introuvable."));
    EXPECT_TRUE(runtime.logContains("Erreur dans la fonction getTransition() de PlaLayer"));
    for (const DynValue& values : {standBy->start(), standBy->end()}) {
        EXPECT_DOUBLE_EQ(values.get("x").number(), 0);
        EXPECT_DOUBLE_EQ(values.get("y").number(), 0);
    }
    EXPECT_DOUBLE_EQ(standBy->step(), 10);
}

// The clip takes the stage size at creation, 1280 x 800. A target given in the options is used
// itself instead of a new root, compared by identity.
TEST_F(PlaLayerTest, TheRootIsClippedToTheScreenAtCreation) {
    auto layer = PlaLayerManager::addLayer("a", "scene");
    auto root = layer->target().as<PlaSceneRootStr>();
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->clipRect());
    EXPECT_DOUBLE_EQ(root->clipRect()->width, 1280);
    EXPECT_DOUBLE_EQ(root->clipRect()->height, 800);
    EXPECT_TRUE(root->param());

    auto own = std::make_shared<display::Sprite>();
    EXPECT_TRUE(PlaLayerManager::addLayer("b", "scene", bagOf({{"target", DynValue(own)}}))
                    ->target()
                    .identical(DynValue(own)));
}

// Touches have to go off for the open layer, the closed one and one added afterwards; a layer
// missed here would still react while its group is inactive.
TEST_F(PlaLayerTest, AnInactiveGroupSwitchesTouchesOffOnEveryRoot) {
    auto group = PlaLayerManager::addLayerGroup("scene");
    auto open = PlaLayerManager::addLayer("open", "scene");
    auto closed = PlaLayerManager::addLayer("closed", "scene");
    PlaLayerManager::openLayerDirect(open);
    // Switched off by name here and on again by the setter below, so both ways must reach the
    // roots.
    group->setProperty("isActive", false);
    // Added while the group is inactive: the new root has to take over the state, as no later
    // change of the flag would tell it.
    auto later = PlaLayerManager::addLayer("later", "scene");
    for (const auto& layer : {open, closed, later}) {
        auto root = layer->target().as<display::Sprite>();
        EXPECT_FALSE(root->touchable()) << layer->name();
        EXPECT_FALSE(root->touchChildren()) << layer->name();
    }
    group->setIsActive(true);
    for (const auto& layer : {open, closed, later}) {
        EXPECT_TRUE(layer->target().as<display::Sprite>()->touchChildren()) << layer->name();
    }
    EXPECT_TRUE(group->getProperty("isActive").boolean());
}

TEST_F(PlaLayerTest, TheGroupKeepsItsLayersItsOpenOnesAndItsWaitingOne) {
    auto group = PlaLayerManager::addLayerGroup("scene");
    auto a = PlaLayerManager::addLayer("a", "scene");
    auto b = PlaLayerManager::addLayer("b", "scene");
    EXPECT_EQ(group->listAll(), (PlaLayerGroup::LayerList{a, b}));
    EXPECT_EQ(group->getLayer("b"), b);
    EXPECT_EQ(group->getLayer("c"), nullptr);
    // Layer b is added twice around a, yet a single removal leaves a alone and the count at 1.
    group->addOpenLayer(b);
    group->addOpenLayer(a);
    group->addOpenLayer(b);
    EXPECT_EQ(group->getOpenLayer(), b);
    EXPECT_EQ(group->getOpenLayer(1), a);
    // An index past the end gives null rather than failing.
    EXPECT_EQ(group->getOpenLayer(3), nullptr);
    group->removeOpenLayer(*b);
    EXPECT_EQ(group->listOpen(), (PlaLayerGroup::LayerList{a}));
    EXPECT_EQ(group->getProperty("numberOpenLayer").number(), 1);

    // The waiting layer is kept together with the transition it is to open with. Calling without
    // arguments clears both, and by name the result is then null, not undefined.
    group->setNextLayer(b, "open");
    EXPECT_EQ(group->getProperty("nextLayer").get("transition").text(), "open");
    group->setNextLayer();
    EXPECT_FALSE(group->nextLayer());
    EXPECT_TRUE(group->getProperty("nextLayer").isNull());

    // Its fixed fields cannot be written by name.
    group->setProperty("depth", 9);
    group->setProperty("unity", true);
    // The refused writes leave the group as it was made, with depth 1, and are reported in the log
    // instead of being thrown.
    EXPECT_EQ(group->depth(), 1);
    EXPECT_FALSE(group->unity());
    EXPECT_TRUE(runtime.logContains("Propriété en lecture seule : PlaLayerGroup.unity"));
}

// The root is scaled about its origin, so it must be moved to bring the point to the centre (640,
// 400): x = -100 * 3 + 640 = 340 and y = -200 * 3 + 400 = -200. The third number after the scale,
// 4, is the count of frames after which the call is made.
TEST_F(PlaLayerTest, ZoomBringsAPointToTheStageCentreAndZoomOutReplacesIt) {
    auto layer = PlaLayerManager::addLayer("a", "scene");
    auto root = layer->target().as<display::Sprite>();
    layer->zoomIn(3, 100, 200, 4, {}, noting("zoomed"));
    runtime.stepFrames(4);
    EXPECT_DOUBLE_EQ(root->scaleX(), 3);
    EXPECT_DOUBLE_EQ(root->scaleY(), 3);
    EXPECT_DOUBLE_EQ(root->x(), -300 + 640);
    EXPECT_DOUBLE_EQ(root->y(), -600 + 400);
    EXPECT_EQ(journal, std::vector<std::string>({"zoomed"}));

    layer->zoomIn(); // the default: twice, on the centre
    // Two frames leave the default zoom unfinished, so the zoom out starts in the middle of it. If
    // both went on, the root would not end at scale 1 and position 0.
    runtime.stepFrames(2);
    layer->zoomOut(10, {}, noting("back"));
    runtime.stepFrames(10);
    EXPECT_DOUBLE_EQ(root->scaleX(), 1);
    EXPECT_DOUBLE_EQ(root->x(), 0);
    EXPECT_DOUBLE_EQ(root->y(), 0);
    EXPECT_EQ(journal, std::vector<std::string>({"zoomed", "back"})) << "the zoom in was replaced";

    layer->zoomIn();
    runtime.stepFrames(10);
    EXPECT_DOUBLE_EQ(root->scaleX(), 2);
    // Twice on the centre: -640 * 2 + 640 = -640.
    EXPECT_DOUBLE_EQ(root->x(), -640 * 2 + 640);
}

// The arguments are music, pictures and events, in that order. "none" keeps the present id, and so
// does leaving out the last argument: "e" survives the first call.
TEST_F(PlaLayerTest, SetIdsReplacesAllButTheIdsGivenAsNone) {
    auto layer = PlaLayerManager::addLayer(
        "a", "scene", bagOf({{"idMusic", "m"}, {"idBitmap", "b"}, {"idEvent", "e"}}));
    layer->setIds("none", "pictures");
    EXPECT_EQ(layer->idMusic(), "m");
    EXPECT_EQ(layer->idBitmap(), "pictures");
    EXPECT_EQ(layer->idEvent(), "e");
    layer->setIds("", "none", "events");
    EXPECT_EQ(layer->idMusic(), "");
    EXPECT_EQ(layer->idEvent(), "events");
}

TEST_F(PlaLayerTest, PictureRequestsAreKeptInOrderAndRemovedFirstMatchFirst) {
    auto layer = PlaLayerManager::addLayer("a", "scene");
    const DynValue one = DynValue(std::make_shared<PlainObject>("PlaSprite"));
    const DynValue two = DynValue(std::make_shared<PlainObject>("PlaSprite"));
    // Equal requests are not merged, so the same pair can wait twice. Removal needs container,
    // name and group to match and takes one entry: of one/sky, two/sky, one/sky, one/sea the first
    // goes, leaving two/sky, one/sky, one/sea.
    layer->addBitmapContain(one, "sky", "G");
    layer->addBitmapContain(two, "sky", "G");
    layer->addBitmapContain(one, "sky", "G");
    layer->addBitmapContain(one, "sea", "G");
    layer->removeBitmapContain(one, "sky", "G");
    layer->removeBitmapContain(one, "sky", "H"); // no such request: nothing goes
    const dyn::List& contains = layer->listBitmapContain().asList();
    ASSERT_EQ(contains.size(), 3u);
    EXPECT_TRUE(contains[0].get("contain").identical(two));
    EXPECT_TRUE(contains[1].get("contain").identical(one));
    EXPECT_EQ(contains[1].get("name").text(), "sky");
    EXPECT_EQ(contains[2].get("name").text(), "sea");

    // Plain pictures are told apart by name and group together: removing "sky" of G leaves "sky"
    // of H.
    layer->addBitmap("sky", "G");
    layer->addBitmap("sky", "H");
    layer->removeBitmap("sky", "G");
    ASSERT_EQ(layer->listBitmap().asList().size(), 1u);
    EXPECT_EQ(layer->listBitmap().asList()[0].get("group").text(), "H");
}

TEST_F(PlaLayerTest, FieldsAndOperationsAreReachedByNameAndFieldsAreReadOnly) {
    auto layer = PlaLayerManager::addLayer("a", "scene", bagOf({{"idBitmap", "pictures"}}));
    EXPECT_EQ(layer->getProperty("name").text(), "a");
    EXPECT_EQ(layer->getProperty("idBitmap").text(), "pictures");
    EXPECT_TRUE(layer->getProperty("group").identical(DynValue(layer->group())));
    EXPECT_TRUE(layer->getProperty("isFirstOpen").boolean());
    // Writing a field of the layer by name changes nothing and is logged, while a name the layer
    // does not know is stored as an ordinary property.
    layer->setProperty("isOpen", true);
    layer->setProperty("name", "b");
    EXPECT_FALSE(layer->isOpen());
    EXPECT_EQ(layer->name(), "a");
    EXPECT_TRUE(runtime.logContains("Propriété en lecture seule : PlaLayer.name"));
    layer->setProperty("free", 3); // users' own properties
    EXPECT_EQ(layer->getProperty("free").number(), 3);

    // Operations fetched by name act on the layer itself: two added and one removed leave 1, and
    // with one outstanding the layer still has pictures to load.
    LuFunction::directCall(DynValue(layer->operation("addNumberBitmap")), {2});
    LuFunction::directCall(DynValue(layer->operation("removeOneNumberBitmap")));
    EXPECT_EQ(layer->numberBitmap(), 1);
    EXPECT_TRUE(layer->hasBitmapToLoad());
    LuFunction::directCall(DynValue(layer->operation("setCallDisplayThisTime")), {noting("d")});
    EXPECT_TRUE(layer->callDisplayThisTime().isFunction());
    // Called without an argument, the operation takes the call away again; the value is then
    // undefined.
    LuFunction::directCall(DynValue(layer->operation("setCallDisplayThisTime")));
    EXPECT_TRUE(layer->callDisplayThisTime().isUndefined());
    // Despite its name this asks nothing: it clears the first-open flag.
    LuFunction::directCall(DynValue(layer->operation("isNotFirstOpen")));
    EXPECT_FALSE(layer->isFirstOpen());
    // The refused writes above are logged too, but without the word that marks an error.
    EXPECT_FALSE(runtime.logContains("Erreur"));
}

} // namespace
