/*
 * Loads an XML description of two clips into PlaClip's static catalogue, then checks the stored
 * options and the clips built from them. SetUp does the load before each test, going from LuXML
 * through a callback to addAllClip. The tests then read the catalogue directly, or call getNewClip
 * and step the result with the fixture's run(). Options added with addAnimationParam go in before
 * the clip is made.
 */
#include "plug/element/ClipFixture.h"
#include "plug/element/PlaClip.h"
#include "support/ErrorReports.h"
#include "vexa/lumo/media/LuXML.h"

#include <gtest/gtest.h>

namespace {

// Two clips as the animation data file gives them: frames numbered by the conversion, a single
// frame keeping its plain name, groups and offsets from the animation or the frame.
constexpr std::string_view ANIMATIONS = R"(<?xml version="1.0" encoding="UTF-8"?>
<ANIM>
    <hero>
        <walk group="G" loop="1" x="3">
            <frame image="a"/>
            <frame image="b" number="2" x="7" y="8"/>
            <frame image="c" group="H"/>
        </walk>
        <idle isDefault="1" group="G" loop="0">
            <frame image="i"/>
        </idle>
    </hero>
    <door>
        <open group="D" next="shut">
            <frame image="o"/>
        </open>
        <shut group="D">
            <frame image="s"/>
        </shut>
    </door>
</ANIM>)";

class PlaClipCatalogueTest : public ClipFixture {
protected:
    void SetUp() override {
        ClipFixture::SetUp();
        // The tests use the catalogue without stepping the runtime, so the callback has to have
        // run by the time this call returns.
        LuXML::loadCompleteXML(
            ANIMATIONS, DynValue(makeFunction([](DynValue data) { PlaClip::addAllClip(data); })),
            "anim.xml", DynValue::bag({{"conversion", DynValue::list({"transtype", "Smooth"})}}));
    }
};

TEST_F(PlaClipCatalogueTest, TheCatalogueKeepsEachAnimationsOptionsWithLoopMadeABoolean) {
    const DynValue walk = PlaClip::catalogue().get("hero").get("walk").get("param");
    ASSERT_TRUE(walk.isBag());
    // The type is checked apart from the value, because the data writes loop as 1 or 0 and the
    // catalogue has to hold a real boolean.
    EXPECT_TRUE(walk.get("loop").isBoolean());
    EXPECT_TRUE(walk.get("loop").boolean());
    EXPECT_EQ(walk.get("group").text(), "G");
    const DynValue idle = PlaClip::catalogue().get("hero").get("idle").get("param");
    EXPECT_TRUE(idle.get("loop").isBoolean());
    EXPECT_FALSE(idle.get("loop").boolean());
}

TEST_F(PlaClipCatalogueTest, ANewClipHoldsEveryAnimationWithItsFramesGroupsAndOffsets) {
    auto clip = PlaClip::getNewClip("hero", layer);
    EXPECT_EQ(clip->layer(), layer);
    EXPECT_EQ(clip->defaultAnimation(), "idle");
    EXPECT_EQ(shown(*clip), "i@0,0");
    // The total counts steps, not pictures: a 1 + b 2 + c 1 + i 1 = 5.
    EXPECT_EQ(clip->totalFrames(), 5);
    // Requests follow the order of the data. Only c names its own group, so it alone is asked for
    // under H.
    EXPECT_EQ(requestedImages(), (std::vector<std::string>{"G/a", "G/b", "H/c", "G/i"}));
    clip->play("walk");
    // a and c have no offset and take the animation's x of 3, while b uses its own 7,8. The last
    // reading is the loop's restart.
    EXPECT_EQ(run(*clip, 5),
              (std::vector<std::string>{"a@3,0", "a@3,0", "b@7,8", "b@7,8", "c@3,0", "a@3,0"}));
}

TEST_F(PlaClipCatalogueTest, MissingOptionsAreFilledFromTheGivenOnes) {
    // shut has a group but no next, so this call can add only the next.
    PlaClip::addAnimationParam("door", "shut",
                               DynValue::bag({{"next", "open"}, {"group", "ignored"}}));
    auto door = PlaClip::getNewClip("door", layer);
    door->play("open");
    // open -> shut -> open: the added next closes the chain; the group kept its own value.
    EXPECT_EQ(run(*door, 6), (std::vector<std::string>{"o@0,0", "o@0,0", "s@0,0", "s@0,0", "o@0,0",
                                                       "o@0,0", "s@0,0"}));
    // Had "ignored" replaced the group, the second request would not read D/s.
    EXPECT_EQ(requestedImages(), (std::vector<std::string>{"D/o", "D/s"}));
}

TEST_F(PlaClipCatalogueTest, UnknownClipsAndLabelsAreReported) {
    // Clearing the log keeps lines written during SetUp out of the count of reports.
    runtime.clearLog();
    PlaClip::addAnimationParam("hero", "fly", DynValue::bag({{"loop", true}}));
    PlaClip::addAnimationParam("ghost", "walk", DynValue::bag({{"loop", true}}));
    // An unknown name still yields a clip object, one without frames, so the caller gets no null
    // here.
    auto ghost = PlaClip::getNewClip("ghost", layer);
    const auto reports = errorReports(runtime.logLines());
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0],
              (std::vector<std::string>{"Erreur dans la fonction addAnimationParam() de PlaClip",
                                        "Le clip «hero» ou l'animation «fly» n'existe pas."}));
    EXPECT_EQ(reports[1][1], "Le clip «ghost» ou l'animation «walk» n'existe pas.");
    EXPECT_EQ(reports[2][1], "Le clip «ghost» n'existe pas.");
    EXPECT_EQ(ghost->totalFrames(), 0);
    // The failed addAnimationParam call must not leave an entry for ghost behind.
    EXPECT_FALSE(PlaClip::catalogue().get("ghost").truthy());
}

TEST_F(PlaClipCatalogueTest, AClipWithoutIdGetsARandomWordAndNumber) {
    auto clip = PlaClip::getNewClip("door", layer);
    // Ten letters and at least one digit make 11 characters. This is asserted first because the
    // lines below read the first ten and parse the rest.
    ASSERT_GE(clip->id().size(), 11u);
    EXPECT_TRUE(std::all_of(clip->id().begin(), clip->id().begin() + 10, ::isalpha));
    const int number = std::stoi(clip->id().substr(10));
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 100);
}

} // namespace
