/*
 * Checks that an open PlaOverlay keeps keys and taps from the screen behind it, and that
 * PlaButtonFocus moves a focus along a row of buttons and reports the chosen one. Open overlays
 * form a stack: the top one hears the keys, and one that closes or is destroyed leaves the stack
 * wherever it stands in it. In the second fixture the overlay hands its keys to the focus object,
 * whose key() returns false for a key it has no use for. Listeners note what reaches them in
 * vectors, so the tests can compare whole sequences.
 */
#include "plug/element/PlaOverlay.h"

#include "base/object/FunctionValue.h"
#include "display/TouchProcessor.h"
#include "plug/element/PlaButtonFocus.h"
#include "root/Def.h"
#include "root/gpu/CoreStr.h"
#include "root/gpu/DefStr.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "root/object/PlaScreenValue.h"
#include "vexa/bilumoStr/Lu2StrEvent.h"
#include "vexa/lumo/core/FrameLoopFixture.h"

#include <array>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A screen of 400 x 300 logical units whose root holds a button of the screen behind (a square
// at 0..100); the stage's key listeners and that button note what reaches them.
class PlaOverlayTest : public FrameLoopFixture {
protected:
    // `behind` goes into the root before any overlay is opened, so it is child 0 and the overlays
    // lie above it.
    PlaOverlayTest() {
        Def::SCREEN = std::make_shared<PlaScreenValue>(400, 300, 1, 10, 400, false);
        DefStr::STAGE_ROOT = std::make_shared<CoreStr>();
        DefStr::STAGE_ROOT->addChild(behind);
        touches = std::make_unique<display::TouchProcessor>(DefStr::STAGE_ROOT);
        touches->listenTo(runtime.displayHost());
        runtime.stage()->addListener(
            "keyDown", [this](const DynValue& event) { heard.push_back(event.get("key").text()); });
        // Only the end of a touch is noted, so a press with its release counts as one tap.
        Lu2StrEvent::addTouchEvents(
            DynValue(behind),
            DynValue::bag({{"end", DynValue(makeFunction([this](DynValue, DynValue) {
                                heard.push_back("tap behind");
                            }))}}));
    }

    void tap(double x, double y) {
        runtime.press(x, y);
        runtime.release(x, y);
    }
    PlaOverlay::KeyCall noting(const std::string& name) {
        return
            [this, name](std::string_view key) { heard.push_back(name + " " + std::string(key)); };
    }

    std::shared_ptr<PlaQuadStr> behind = std::make_shared<PlaQuadStr>(100, 100, 0xFF0000);
    std::unique_ptr<display::TouchProcessor> touches;
    std::vector<std::string> heard;
};

TEST_F(PlaOverlayTest, WhileOpenItTakesTheKeysAndTheTapsFromTheScreenBehind) {
    PlaOverlay overlay(noting("overlay"));
    overlay.open();
    EXPECT_EQ(overlay.root()->parent(), DefStr::STAGE_ROOT.get()) << "drawn above the layers";
    // The child with the highest index is drawn last, above the rest: with `behind` at 0, the
    // overlay has to be at 1.
    EXPECT_EQ(DefStr::STAGE_ROOT->getChildIndex(*overlay.root()),
              static_cast<long>(DefStr::STAGE_ROOT->numChildren()) - 1);
    runtime.key("space");
    // The point lies on the button behind, which notes this same tap once the overlay is closed.
    tap(50, 50);
    tap(399, 299); // the dimmer reaches the screen's far corner
    step(2);       // frames go on with it open
    EXPECT_THAT(heard, ElementsAre("overlay space"));
    overlay.close();
    EXPECT_EQ(overlay.root()->parent(), nullptr);
    runtime.key("space");
    tap(50, 50);
    EXPECT_THAT(heard, ElementsAre("overlay space", "space", "tap behind"));
}

TEST_F(PlaOverlayTest, OnlyTheOverlayOnTopHearsTheKeysAndClosingItGivesThemBelow) {
    auto lower = std::make_unique<PlaOverlay>(noting("lower"));
    PlaOverlay upper(noting("upper"));
    lower->open();
    upper.open();
    EXPECT_EQ(PlaOverlay::top(), &upper);
    // "a" goes to the upper overlay and, once that is closed, "b" to the lower. The upper is then
    // opened again and the lower destroyed beneath it, which must leave "c" with the upper. With
    // both gone, "d" reaches the stage.
    runtime.key("a");
    upper.close();
    runtime.key("b");
    upper.open();
    lower.reset(); // one that is destroyed closes
    runtime.key("c");
    upper.close();
    runtime.key("d");
    EXPECT_THAT(heard, ElementsAre("upper a", "lower b", "upper c", "d"));
    EXPECT_EQ(PlaOverlay::top(), nullptr);
}

// Opening an overlay that is open already changes nothing: one close gives the keys back.
TEST_F(PlaOverlayTest, AnOverlayOpenedTwiceClosesAtOnce) {
    PlaOverlay overlay(noting("overlay"));
    overlay.open();
    overlay.open();
    EXPECT_EQ(DefStr::STAGE_ROOT->numChildren(), 2u) << "the screen behind and the overlay";
    overlay.close();
    EXPECT_FALSE(overlay.isOpen());
    EXPECT_EQ(PlaOverlay::top(), nullptr);
    runtime.key("space");
    EXPECT_THAT(heard, ElementsAre("space"));
}

TEST_F(PlaOverlayTest, TheDimmerCoversTheScreenDarkened) {
    PlaOverlay overlay(noting("overlay"));
    // The overlay hasn't been opened here: its root already has the screen's size when it is made.
    const display::Rectangle bounds = overlay.root()->getBounds(nullptr);
    EXPECT_EQ(bounds, (display::Rectangle{0, 0, 400, 300}));
    // The dimmer is child 0 and the content child 1, so the content is drawn over the dark and not
    // darkened with it.
    const auto* dimmer = dynamic_cast<const display::Quad*>(overlay.root()->getChildAt(0).get());
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->color(), 0x000000u);
    EXPECT_DOUBLE_EQ(dimmer->alpha(), PlaOverlay::DIM_ALPHA);
    EXPECT_EQ(overlay.root()->getChildAt(1), overlay.content());
}

// Three buttons side by side in an open overlay, at 100..150, 200..250 and 300..350.
class PlaButtonFocusTest : public PlaOverlayTest {
protected:
    // The base class's constructor has run by now, so the stage root is there for open(). The
    // buttons reach from 0 to 50 downwards, with gaps of 50 between them for pointing beside one.
    PlaButtonFocusTest() {
        for (int index = 0; index < 3; ++index) {
            auto button = std::make_shared<PlaQuadStr>(50, 50, 0xFFFFFF);
            button->setX(100.0 * (index + 1));
            overlay.content()->addChild(button);
            buttons.push_back(button);
        }
        overlay.open();
    }
    // `shownFocus` notes only the buttons that gain the focus, so its last entry is the one lit
    // last; `lit` follows gains and losses alike, and at() throws for an index outside the row.
    std::unique_ptr<PlaButtonFocus> make(int focused, int cancel) {
        return std::make_unique<PlaButtonFocus>(
            buttons, focused, cancel, [this](int index) { chosen.push_back(index); },
            [this](int index, bool focused) {
                lit.at(static_cast<std::size_t>(index)) = focused;
                if (focused) {
                    shownFocus.push_back(index);
                }
            });
    }

    // Set this with make() before sending a key, as the overlay's handler uses it without a check.
    // Members are destroyed in reverse order, so declaring it before `overlay` keeps it alive
    // until the overlay is gone.
    std::unique_ptr<PlaButtonFocus> focus;
    PlaOverlay overlay{[this](std::string_view key) {
        if (!focus->key(key)) {
            heard.push_back("unused " + std::string(key));
        }
    }};
    std::vector<std::shared_ptr<display::DisplayObject>> buttons;
    std::vector<int> chosen;
    std::vector<int> shownFocus;
    // Which buttons show the focus now.
    std::array<bool, 3> lit{};
};

TEST_F(PlaButtonFocusTest, TabAndTheArrowsMoveTheFocusRoundTheRowAndShowIt) {
    focus = make(0, 2);
    // The first focus is shown as soon as the object is made, before any key.
    EXPECT_THAT(shownFocus, ElementsAre(0));
    // Tab, right and down go forward, Shift+Tab, left and up go back, and the row wraps at both
    // ends: Tab leads from 2 to 0, and up from 0 to 2. Space leaves the focus at 1 and comes back
    // as unused.
    const std::pair<const char*, int> steps[] = {
        {"tab", 1}, {"tab", 2}, {"tab", 0},   {"shift+tab", 2}, {"left", 1},
        {"up", 0},  {"up", 2},  {"right", 0}, {"down", 1},      {"space", 1},
    };
    for (const auto& [key, expected] : steps) {
        SCOPED_TRACE(key);
        runtime.key(key);
        EXPECT_EQ(focus->focused(), expected);
        EXPECT_EQ(shownFocus.back(), expected);
        std::array<bool, 3> alone{};
        alone[static_cast<std::size_t>(expected)] = true;
        // Comparing all three also catches a button that kept its light when the focus left it.
        EXPECT_EQ(lit, alone) << "one button shows the focus";
    }
    EXPECT_THAT(heard, ElementsAre("unused space"));
    EXPECT_THAT(chosen, IsEmpty());
}

TEST_F(PlaButtonFocusTest, EnterChoosesTheFocusedButtonAndEscapeTheCancellingOne) {
    focus = make(1, 2);
    // Return chooses 1, where the focus starts. Tab moves it to 2 for the keypad's Enter, and the
    // next Tab wraps it to 0, where Escape still chooses 2.
    runtime.key("return");
    runtime.key("tab");
    runtime.key("keypad-enter");
    runtime.key("tab");
    runtime.key("escape"); // not the focused button

    EXPECT_THAT(chosen, ElementsAre(1, 2, 2));
    focus = make(7, -1); // out of the row: the first button
    EXPECT_EQ(focus->focused(), 0);
    EXPECT_EQ(focus->cancel(), 0);
    // The valid indexes of three buttons are 0 to 2, so 3 tests the exact limit. The new object is
    // made before the assignment destroys the old one, so for a moment both exist on the same
    // buttons.
    focus = make(3, 3); // just past the last button
    EXPECT_EQ(focus->focused(), 0);
    EXPECT_EQ(focus->cancel(), 0);
}

TEST_F(PlaButtonFocusTest, TheMouseOverAButtonGivesItTheFocus) {
    focus = make(0, 0);
    // x 225 lies in the button from 200 to 250, which has index 1; 275 is in the gap and 325 in
    // the button with index 2.
    runtime.move(225, 25);
    EXPECT_EQ(focus->focused(), 1);
    EXPECT_EQ(shownFocus.back(), 1);
    runtime.move(275, 25); // between two buttons: the focus stays
    EXPECT_EQ(focus->focused(), 1);
    runtime.move(225, 25);
    runtime.move(325, 25); // straight from one to the next, which the first hears leaving it
    EXPECT_EQ(focus->focused(), 2);
    runtime.move(225, 25);
    // Still on the last button, near its lower edge. Return then gives the single choice 2, which
    // shows that pointing alone chooses nothing.
    runtime.move(330, 40);
    runtime.key("return");
    EXPECT_THAT(chosen, ElementsAre(2));
    // The count is kept because the pointer now goes to button 0: if that still listened, it would
    // take the focus and add an entry.
    const std::size_t shown = shownFocus.size();
    focus.reset(); // the buttons stop answering the mouse
    runtime.move(125, 25);
    EXPECT_EQ(shownFocus.size(), shown);
}

TEST_F(PlaButtonFocusTest, ATapOnAButtonChoosesItAndOneBesideThemNothing) {
    focus = make(0, 0);
    // The first tap chooses 2 though the focus starts at 0: a tap goes by the button it hits.
    tap(325, 25);
    tap(125, 25);
    tap(175, 25); // between two buttons, on the dimmer
    tap(50, 50);  // over the screen behind
    EXPECT_THAT(chosen, ElementsAre(2, 0));
    // Neither the tap in the gap nor the one over the button behind got through the dimmer.
    EXPECT_THAT(heard, IsEmpty());
    focus.reset(); // the buttons stop answering
    // The overlay is still open and the button still in it, so only the lost listener can explain
    // that nothing is added.
    tap(125, 25);
    EXPECT_THAT(chosen, ElementsAre(2, 0));
}

} // namespace
