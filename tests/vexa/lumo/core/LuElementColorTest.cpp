/*
 * Covers how LuElement sets, darkens, randomises and fades colours. A colour lives in two places:
 * the tint that is drawn, and the value kept under "color" in the element's param, from which
 * darkening starts. Fades keep their own entry, "transitionColor", with the colour reached and the
 * id of the enterFrame handler that moves it. Tests therefore check tint and kept value
 * separately, set random draws before calls whose result must be exact, and advance frames with
 * step.
 */
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "root/gpu/PlaQuadStr.h"
#include "vexa/lumo/core/FrameLoopFixture.h"
#include "vexa/lumo/core/LuElement.h"
#include "vexa/lumo/core/LuString.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using Lines = std::vector<std::string>;

const std::string RULE(61, '-');

class LuElementColorTest : public FrameLoopFixture {
protected:
    // The value as setColor stored it, which can hold more than the tint shows.
    DynValue kept() const { return element->param()->get("color"); }
    // State of the fade; its eventId is null while no handler is running.
    DynValue fade() const { return element->param()->get("transitionColor"); }

    std::shared_ptr<PlaQuadStr> element = std::make_shared<PlaQuadStr>(10, 10, 0xFFFFFF);
};

struct ColorCase {
    const char* label;
    DynValue color;
    std::uint32_t tint;
    DynValue kept;
};

class SetColorTest : public LuElementColorTest, public testing::WithParamInterface<ColorCase> {};

TEST_P(SetColorTest, TintsAndKeepsTheColourAsConverted) {
    const ColorCase& color = GetParam();
    // The element starts white, which is also the colour of a removed tint. Another tint first
    // makes sure the falsy rows really change something.
    element->setColor(0x123456);
    LuElement::setColor(element, color.color);
    EXPECT_EQ(element->color(), color.tint);
    // Compares kind as well as content, so a number must be kept as a number and a text as a text.
    EXPECT_TRUE(kept().identical(color.kept)) << kept().text();
}

// Texts are kept with a "0x" prefix, whichever form they came in. A number above 24 bits is kept
// whole, but the tint takes its low 24 bits: 0x1ABCDEF shows as 0xABCDEF. The number 0 counts as
// no colour and gives white, not black.
INSTANTIATE_TEST_SUITE_P(
    Colours, SetColorTest,
    testing::Values(ColorCase{"hashText", "#FF8800", 0xFF8800, "0xFF8800"},
                    ColorCase{"bareText", "00FF00", 0x00FF00, "0x00FF00"},
                    ColorCase{"prefixedText", "0x0000FF", 0x0000FF, "0x0000FF"},
                    ColorCase{"number", 0xABCDEF, 0xABCDEF, 0xABCDEF},
                    ColorCase{"numberAbove24Bits", 0x1ABCDEF, 0xABCDEF, 0x1ABCDEF},
                    ColorCase{"longerText", "0x00777777", 0x777777, "0x00777777"},
                    ColorCase{"falsyRemovesTheTint", DynValue::null(), 0xFFFFFF, DynValue::null()},
                    ColorCase{"zeroRemovesTheTint", 0, 0xFFFFFF, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LuElementColorTest, AContainerIsTintedWithEverythingItHolds) {
    auto panel = std::make_shared<display::Sprite>();
    auto quad = std::make_shared<display::Quad>(10, 10, 0x000000);
    auto inner = std::make_shared<display::Sprite>();
    auto text = std::make_shared<display::TextField>(10, 10, "a", "font");
    panel->addChild(quad);
    panel->addChild(inner);
    // One level deeper than the quad, to show that the tint goes down through nested containers.
    inner->addChild(text);
    LuElement::setColor(panel, "#102030");
    EXPECT_EQ(quad->color(), 0x102030u);
    EXPECT_EQ(text->color(), 0x102030u);
    // The container itself must not gain a colour property; the tint goes to what it holds.
    EXPECT_EQ(panel->getProperty("color").kind(), DynKind::Undefined);
    // Without a colour the tint is removed from the whole tree.
    LuElement::setColor(panel);
    EXPECT_EQ(quad->color(), 0xFFFFFFu);
    EXPECT_EQ(text->color(), 0xFFFFFFu);
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(LuElementColorTest, AnElementOfferingAnEmptyParamKeepsItsColourThere) {
    auto panel = std::make_shared<display::Sprite>();
    // The property exists but holds null, so setColor has to create the bag before it can keep the
    // colour.
    panel->setProperty("param", DynValue::null());
    LuElement::setColor(panel, "ABCDEF");
    EXPECT_EQ(panel->getProperty("param").get("color").text(), "0xABCDEF");
}

struct DarkerCase {
    const char* label;
    DynValue color;
    double percent;
    bool dark;
    std::string expected;
};

class SetDarkerColorTest : public LuElementColorTest,
                           public testing::WithParamInterface<DarkerCase> {};

// Works on single hexadecimal digits, not on whole channels, and drops fractions. Ten per cent of
// a digit's range is about one and a half, so 8 becomes 6 going down and 9 going up.
TEST_P(SetDarkerColorTest, EachDigitMovesByTheShareOfItsRangeClampedToADigit) {
    const DarkerCase& darker = GetParam();
    EXPECT_EQ(LuElement::setDarkerColor(darker.color, darker.percent, darker.dark),
              darker.expected);
}

// At 100 per cent an 8 would leave the range and is held at 0 or F. In "0F0F0F" the 0 cannot go
// lower while F drops to D. In "0x8888" the prefix is treated as digits: 0 rises to 1, and x,
// being no digit, gives 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, SetDarkerColorTest,
    testing::Values(DarkerCase{"allTheWayDown", "888888", 100, true, "000000"},
                    DarkerCase{"allTheWayUp", "888888", 100, false, "FFFFFF"},
                    DarkerCase{"tenPercentDown", "888888", 10, true, "666666"},
                    DarkerCase{"tenPercentUp", "888888", 10, false, "999999"},
                    DarkerCase{"clampedAtTheEnds", "0F0F0F", 10, true, "0D0D0D"},
                    DarkerCase{"prefixBecomesDigits", "0x8888", 10, false, "109999"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LuElementColorTest, AnElementGetsItsDarkerColourApplied) {
    LuElement::setColor(element, "#888888");
    // The kept "0x" turns into two leading digits, which the tint does not show.
    EXPECT_EQ(LuElement::setDarkerColor(element, 100), "00000000");
    EXPECT_EQ(element->color(), 0x000000u);
    // The eight digits are handed back to setColor, which puts its prefix in front again.
    EXPECT_EQ(kept().text(), "0x00000000");
}

// A number is turned into digits without a prefix, so the result has six digits here, not eight as
// for a kept text.
TEST_F(LuElementColorTest, AColourKeptAsANumberDarkensByItsHexadecimalDigits) {
    LuElement::setColor(element, 0x888888);
    EXPECT_EQ(LuElement::setDarkerColor(element, 100, false), "FFFFFF");
    EXPECT_EQ(element->color(), 0xFFFFFFu);
}

// The tint given to the constructor is not a kept colour; without an earlier setColor there is
// nothing to start from, and the result is an empty text.
TEST_F(LuElementColorTest, DarkeningWithoutAKeptColourIsReported) {
    EXPECT_EQ(LuElement::setDarkerColor(element), "");
    EXPECT_EQ(runtime.logLines(),
              (Lines{RULE, "Erreur dans la fonction setDarkerColor() de LuElement",
                     "L'élément n'a pas de couleur actuelle donnée via un setColor.", RULE}));
}

// The draw picks a percentage between the two bounds: 0.75 between -100 and 100 is 50, which lifts
// 8 to F, and 0.25 is -50, which lowers it to 0.
TEST_F(LuElementColorTest, ANearColourIsLighterForAPositiveDrawAndDarkerOtherwise) {
    LuElement::setColor(element, "888888");
    runtime.setRandomValues({0.75}); // 50 %
    EXPECT_EQ(LuElement::setNearColor("888888", -100, 100), "FFFFFF");
    runtime.setRandomValues({0.25}); // -50 %
    EXPECT_EQ(LuElement::setNearColor("888888", -100, 100), "000000");
    runtime.setRandomValues({0.5}); // 0: darker by nothing
    EXPECT_EQ(LuElement::setNearColor(element), "00888888");
    EXPECT_EQ(element->color(), 0x888888u);
}

TEST_F(LuElementColorTest, ARandomColourMeetsItsBrightnessLimit) {
    // Channels "0" with a drawn second digit: F, F, F (brightness 50) then 0, 0, 0.
    runtime.setRandomValues({0.99, 0.99, 0.99, 0, 0, 0});
    // The first colour, 0F0F0F, misses the limit, so all three channels are drawn again from the
    // next three values.
    EXPECT_EQ(LuElement::setRandomColor(element, "0", "0", "0", false, "<40"), "000000");
    EXPECT_EQ(kept().text(), "0x000000");
    // The six prepared draws are spent, so the loop checks what must hold for whatever colour
    // comes out: it meets the limit, and the returned text matches the tint.
    for (int draw = 0; draw < 20; ++draw) {
        const std::string color = LuElement::setRandomColor(element, "", "", "", false, ">60");
        EXPECT_GT(LuString::changeColorToPercent(color), 60) << color;
        EXPECT_EQ(element->color(), static_cast<std::uint32_t>(std::stoul(color, nullptr, 16)));
    }
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(LuElementColorTest, ARandomColourWithoutLimitIsTheFirstDrawn) {
    runtime.setRandomValues({0.99, 0.99, 0.99});
    // A one-digit channel text fixes the first digit and leaves the second to the draw, here F
    // three times.
    EXPECT_EQ(LuElement::setRandomColor(element, "1", "2", "3"), "1F2F3F");
    EXPECT_EQ(element->color(), 0x1F2F3Fu);
}

TEST_F(LuElementColorTest, ALimitNoColourMeetsIsReportedInsteadOfDrawingForever) {
    // With true as the flag and F in each channel the colour comes out as FFFFFF without prepared
    // draws, so drawing again cannot help. The function must give up, report it and still apply
    // that colour.
    EXPECT_EQ(LuElement::setRandomColor(element, "F", "F", "F", true, "<50"), "FFFFFF");
    EXPECT_EQ(runtime.logLines(),
              (Lines{RULE, "Erreur dans la fonction setRandomColor() de LuElement",
                     "Aucune couleur tirée n'atteint la limite «<50».", RULE}));
    EXPECT_EQ(element->color(), 0xFFFFFFu);
}

// With no earlier fade colour to start from, the target is set directly and no handler is
// registered. The frames stepped afterwards show that nothing keeps moving it.
TEST_F(LuElementColorTest, TheFirstColourTransitionAppliesAtOnce) {
    LuElement::applyTransitionColor(element, "#FF0000");
    EXPECT_EQ(element->color(), 0xFF0000u);
    EXPECT_EQ(fade().get("color").text(), "FF0000");
    EXPECT_TRUE(fade().get("eventId").isNull());
    step(3);
    EXPECT_EQ(element->color(), 0xFF0000u);
}

TEST_F(LuElementColorTest, ALaterTransitionFadesOneDigitStepPerFrame) {
    LuElement::applyTransitionColor(element, "FF0000");
    LuElement::applyTransitionColor(element, "FD0302");
    const std::string id = fade().get("eventId").text();
    ASSERT_FALSE(id.empty());
    // Every digit moves by one per frame until it reaches its own target: the second goes F, E, D
    // and then waits, while the fourth still climbs from 2 to 3.
    const std::vector<std::uint32_t> expected = {0xFE0101, 0xFD0202, 0xFD0302};
    for (std::uint32_t colour : expected) {
        step();
        EXPECT_EQ(element->color(), colour);
        // The handler is still there after the last change; it takes one more frame to notice that
        // nothing is left to move.
        EXPECT_TRUE(LuEvent::isGlobalEvent("enterFrame", id));
    }
    step(); // nothing left to move: the handler goes
    EXPECT_FALSE(LuEvent::isGlobalEvent("enterFrame", id));
    EXPECT_TRUE(fade().get("eventId").isNull());
    EXPECT_EQ(fade().get("color").text(), "FD0302");
    EXPECT_EQ(element->color(), 0xFD0302u);
}

TEST_F(LuElementColorTest, ANewTransitionReplacesTheRunningOneFromWhereItStands) {
    LuElement::applyTransitionColor(element, "000000");
    LuElement::applyTransitionColor(element, "555555");
    step(2);
    // Read before the next call, which replaces the entry and with it the id.
    const std::string first = fade().get("eventId").text();
    LuElement::applyTransitionColor(element, "000000");
    EXPECT_FALSE(LuEvent::isGlobalEvent("enterFrame", first));
    step();
    // Two frames had brought the colour to 222222, and the new fade goes down from there instead
    // of jumping to 555555 first.
    EXPECT_EQ(element->color(), 0x111111u);
    // The first of these frames reaches 000000, the second removes the handler.
    step(2);
    EXPECT_EQ(element->color(), 0x000000u);
    EXPECT_TRUE(fade().get("eventId").isNull());
}

TEST_F(LuElementColorTest, AFadeThroughCharactersThatAreNoDigitsStillEnds) {
    LuElement::applyTransitionColor(element, "0xFF");
    LuElement::applyTransitionColor(element, "0x0F");
    // The third character needs 15 frames from F to 0 and the handler one more to go, so 20 are
    // enough. The x must not count as unfinished, or the fade would run on.
    step(20);
    EXPECT_TRUE(fade().get("eventId").isNull());
    EXPECT_EQ(fade().get("color").text(), "0x0F");
}

TEST_F(LuElementColorTest, ATransitionOnATargetThatCannotKeepItIsReported) {
    // A plain Quad has no param to hold the fade's colour and handler id, so the call is reported.
    LuElement::applyTransitionColor(std::make_shared<display::Quad>(1, 1), "FF0000");
    EXPECT_EQ(runtime.logLines(),
              (Lines{RULE, "Erreur dans la fonction applyTransitionColor() de LuElement",
                     "Cette fonction ne peut fonctionner qu'avec une target capable de",
                     "supporter des incrustations dynamiques d'objets.",
                     "Ce qui n'est pas compatible avec [object Quad]", RULE}));
}

} // namespace
