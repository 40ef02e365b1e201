/*
 * Drives PlaDialog and PlaDialogQueue with keys, taps and answers given through the runtime, and
 * checks what is chosen, shown and drawn. A choice has two stages: the dialog leaves the screen at
 * once, and its callback runs in a later delivery, so the tests call step() before they look for
 * the choice. `heard` takes both the choices, as "chosen 2", and the keys that reach the stage, as
 * bare names; its order shows what got past a dialog and when.
 */
#include "plug/element/PlaDialog.h"

#include "display/FontRegistry.h"
#include "display/TextField.h"
#include "display/TouchProcessor.h"
#include "plug/element/PlaDialogQueue.h"
#include "plug/element/PlaFallbackFont.h"
#include "root/Def.h"
#include "root/gpu/CoreStr.h"
#include "root/gpu/DefStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "root/object/PlaScreenValue.h"
#include "support/DrawnText.h"
#include "support/FontDescription.h"
#include "support/PixelTextureSource.h"
#include "vexa/lumo/core/FrameLoopFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Dialogs on a screen of 1280 x 720 logical units, as the test runtime's pointer and keys reach
// it; without the application's data they are drawn in plain colours. The stage's own key
// listener notes the keys that get past them.
class PlaDialogTest : public FrameLoopFixture {
protected:
    // The touch processor is made on STAGE_ROOT, so the root has to be set before it.
    PlaDialogTest() {
        Def::SCREEN = std::make_shared<PlaScreenValue>(1280, 720, 1, 10, 1280, false);
        DefStr::STAGE_ROOT = std::make_shared<CoreStr>();
        touches = std::make_unique<display::TouchProcessor>(DefStr::STAGE_ROOT);
        touches->listenTo(runtime.displayHost());
        runtime.stage()->addListener(
            "keyDown", [this](const DynValue& event) { heard.push_back(event.get("key").text()); });
    }

    // The name goes in front of the index so that several dialogs can note into one list and still
    // be told apart.
    PlaDialog::Chosen noting(const std::string& name) {
        return [this, name](int index) { heard.push_back(name + " " + std::to_string(index)); };
    }
    static PlaDialog::Content content(const std::string& title, int buttons = 3) {
        // The last two values are the button that has the focus at first, 0, and the one that
        // Escape chooses, 1.
        PlaDialog::Content made{title, "A message", {}, 0, 1};
        for (int index = 0; index < buttons; ++index) {
            made.buttons.push_back("button " + std::to_string(index));
        }
        return made;
    }
    void tapButton(const PlaDialog& dialog, std::size_t index) {
        // The pointer works in the coordinates of the whole stage, so the bounds are taken without
        // a target, and the tap goes to the button's middle.
        const display::Rectangle at = dialog.buttons()[index]->getBounds(nullptr);
        runtime.press(at.x + at.width / 2, at.y + at.height / 2);
        runtime.release(at.x + at.width / 2, at.y + at.height / 2);
    }
    // Whether the button shows its focused face (its second child) and not the other.
    static bool showsFocus(const PlaDialog& dialog, std::size_t index) {
        const PlaSpriteStr& button = *dialog.buttons()[index];
        return button.getChildAt(1)->visible() && !button.getChildAt(0)->visible();
    }

    std::unique_ptr<display::TouchProcessor> touches;
    std::vector<std::string> heard;
};

TEST_F(PlaDialogTest, TheKeysMoveTheVisibleFocusAndChooseAndNothingGetsPastThem) {
    PlaDialog dialog(content("Keys"), noting("chosen"));
    dialog.open();
    EXPECT_TRUE(showsFocus(dialog, 0));
    EXPECT_FALSE(showsFocus(dialog, 1));
    // The focus starts at 0, Tab brings it to 1 and the right arrow to 2, where Return chooses.
    // Space and "1" change nothing, yet must not reach the stage's listener either.
    runtime.key("tab");
    EXPECT_EQ(dialog.focused(), 1);
    EXPECT_TRUE(showsFocus(dialog, 1));
    EXPECT_FALSE(showsFocus(dialog, 0));
    runtime.key("space");
    runtime.key("1");
    runtime.key("right");
    runtime.key("return");
    EXPECT_THAT(heard, IsEmpty()) << "the choice comes in a delivery of its own";
    EXPECT_FALSE(dialog.isOpen()) << "gone from the screen at once";
    EXPECT_EQ(dialog.box()->top().parent(), nullptr);
    // One step runs the delivery that carries the choice.
    step();
    EXPECT_THAT(heard, ElementsAre("chosen 2"));
    runtime.key("space"); // back to the screen
    EXPECT_THAT(heard, ElementsAre("chosen 2", "space"));
}

TEST_F(PlaDialogTest, EscapeChoosesTheCancellingButtonWhereverTheFocusIs) {
    PlaDialog dialog(content("Escape"), noting("chosen"));
    dialog.open();
    // A key that can move the focus comes first, so that the answer 1 is seen to come from the
    // cancelling button.
    runtime.key("left");
    runtime.key("escape");
    runtime.key("escape"); // the dialog is gone: this one reaches the screen
    step(2);
    // The second Escape reaches the stage's listener at once, while the choice made by the first
    // still waits for its delivery, so "escape" stands before "chosen 1".
    EXPECT_THAT(heard, ElementsAre("escape", "chosen 1"));
}

TEST_F(PlaDialogTest, ATapOnAButtonChoosesItAndATapBesideItReachesNothing) {
    PlaDialog dialog(content("Taps"), noting("chosen"));
    dialog.open();
    // This tap falls beside the panel; the next is on the panel itself, 10 units below its top
    // edge and off the buttons.
    runtime.press(20, 20);
    runtime.release(20, 20);
    const display::Rectangle panel = dialog.box()->getBounds(nullptr);
    runtime.press(panel.x + 60, panel.y + 10);
    runtime.release(panel.x + 60, panel.y + 10);
    // Without this step a choice made by mistake would still be on its way, and the empty list
    // would prove nothing.
    step();
    EXPECT_THAT(heard, IsEmpty());
    tapButton(dialog, 2);
    step();
    EXPECT_THAT(heard, ElementsAre("chosen 2"));
}

TEST_F(PlaDialogTest, TheRuntimeHearsWhatIsShownAndAnAnswerChoosesThroughTheDrawnDialog) {
    PlaDialog dialog(content("Answered"), noting("chosen"));
    dialog.open();
    ASSERT_EQ(runtime.dialogs().shown().size(), 1u);
    EXPECT_EQ(
        runtime.dialogs().shown()[0],
        (platform::DialogRecord{"Answered", "A message", {"button 0", "button 1", "button 2"}}));
    // Buttons count from 0, so 3 is just past the last of the three; a refused answer leaves the
    // dialog open for the next one.
    EXPECT_FALSE(runtime.dialogs().answer(3)) << "no such button";
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_TRUE(runtime.dialogs().answer(2));
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_FALSE(runtime.dialogs().showing());
    step();
    EXPECT_THAT(heard, ElementsAre("chosen 2"));
}

TEST_F(PlaDialogTest, FramesKeepRunningWithADialogUp) {
    int framesRun = 0;
    runtime.stage()->addListener("enterFrame", [&](const DynValue&) { ++framesRun; });
    PlaDialog dialog(content("Frames"), noting("chosen"));
    dialog.open();
    step(3);
    EXPECT_EQ(framesRun, 3);
    EXPECT_TRUE(dialog.isOpen());
}

TEST_F(PlaDialogTest, WithoutButtonsItHasOneOkAndItsLayoutNamesThem) {
    PlaDialog dialog({"Alone", "", {}}, noting("chosen"));
    // An empty list of buttons is filled in when the dialog is made, before it opens, so there is
    // a button to close it with.
    EXPECT_THAT(dialog.content().buttons, ElementsAre("OK"));
    dialog.open();
    const std::vector<platform::ScreenLayout::Element> elements = dialog.layoutElements();
    // The panel comes first and then one element for each button, its index in the name, with the
    // same bounds as the drawn objects.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].name, "dialog");
    EXPECT_EQ(elements[1].name, "dialogButton0");
    EXPECT_TRUE(elements[1].visible);
    EXPECT_EQ(elements[1].bounds, dialog.buttons()[0]->getBounds(nullptr));
    EXPECT_EQ(elements[0].bounds, dialog.box()->getBounds(nullptr));
}

TEST_F(PlaDialogTest, OneDialogAtATimeTheNextWaitsForTheAnswer) {
    PlaDialogQueue::show(content("First"), noting("first"));
    PlaDialogQueue::show(content("Second", 2), noting("second"));
    PlaDialogQueue::show(content("Third", 1), noting("third"));
    ASSERT_NE(PlaDialogQueue::shown(), nullptr);
    EXPECT_EQ(PlaDialogQueue::shown()->content().title, "First");
    // The dialog on screen isn't counted: of the three, two wait.
    EXPECT_EQ(PlaDialogQueue::waiting(), 2u);
    EXPECT_EQ(runtime.dialogs().shown().size(), 1u);
    runtime.key("return");
    // The step delivers the answer, and after it the next dialog is up.
    step();
    EXPECT_EQ(PlaDialogQueue::shown()->content().title, "Second");
    runtime.key("escape");
    step();
    EXPECT_EQ(PlaDialogQueue::shown()->content().title, "Third");
    runtime.dialogs().answer(0);
    step();
    EXPECT_EQ(PlaDialogQueue::shown(), nullptr);
    // Each dialog is answered another way: Return takes the focused button 0, Escape the
    // cancelling button 1, and the runtime answers the last with 0.
    EXPECT_THAT(heard, ElementsAre("first 0", "second 1", "third 0"));
    // The runtime keeps a record of each dialog that was shown, so there are three though none is
    // open now.
    ASSERT_EQ(runtime.dialogs().shown().size(), 3u);
    EXPECT_EQ(runtime.dialogs().shown()[2].title, "Third");
}

TEST_F(PlaDialogTest, ADialogAskedForByTheAnswerOfAnotherComesAfterThoseWaiting) {
    PlaDialogQueue::show(content("First"), [this](int) {
        heard.push_back("first");
        // This runs when the first dialog's answer is delivered. "Waiting" is in the queue by
        // then, so the new dialog lines up behind it.
        PlaDialogQueue::show(content("Asked by the first"), noting("asked"));
    });
    PlaDialogQueue::show(content("Waiting"), noting("waiting"));
    runtime.key("return");
    step();
    EXPECT_EQ(PlaDialogQueue::shown()->content().title, "Waiting");
    runtime.key("return");
    step();
    EXPECT_EQ(PlaDialogQueue::shown()->content().title, "Asked by the first");
}

TEST_F(PlaDialogTest, WithoutItsFontsEveryCharacterOfAReportIsDrawnAndWrapped) {
    // A load that failed before the dialog's fonts, in the words and signs its reports use.
    const std::string report =
        "Erreur dans la fonction load() de LuXML\nL'image « fond » du groupe « UI » n'a pas pu "
        "être chargée, ni reçue à temps : ZZZ/image/écran_ÉÈÀÇŒœ’0123456789.png";
    PlaDialog dialog({"Zibbo", report, {"OK", "Réessayer"}, 0, 1}, noting("chosen"));
    dialog.open();
    for (const display::TextField* field : dialogTextFields(dialog)) {
        // The checks that follow dereference the field, so a missing one ends the test here.
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(undrawnText(*field), "") << field->text();
        EXPECT_EQ(field->fontName(), PlaFallbackFont::NAME);
    }
    // The report has one line break of its own, so a count above 1 means that wrapping put in at
    // least one more.
    EXPECT_GT(std::count(dialog.messageField()->text().begin(), dialog.messageField()->text().end(),
                         '\n'),
              1)
        << "a long line is wrapped to the panel: " << dialog.messageField()->text();
}

TEST_F(PlaDialogTest, WithItsFontsItIsDrawnInThemNotInTheFallback) {
    // Both fonts are registered before the dialog is made, because it picks its fonts while it is
    // built; the test never opens it.
    for (const char* face : {"dialogTitle", "dialogText"}) {
        display::FontRegistry::registerFont(display::BitmapFont::create(
            display::Texture::fromSource(PixelTextureSource::filled(64, 32, 0xFFFFFFFF)),
            fontDescription(face)));
    }
    PlaDialog dialog({"AVA", "VAV", {"AV"}, 0, 0}, noting("chosen"));
    const std::vector<const display::TextField*> fields = dialogTextFields(dialog);
    // The fields come in the order title, message, then buttons; the buttons share the message's
    // font.
    EXPECT_EQ(fields[0]->fontName(), "dialogTitle");
    EXPECT_EQ(fields[1]->fontName(), "dialogText");
    EXPECT_EQ(fields[2]->fontName(), "dialogText");
    EXPECT_EQ(display::FontRegistry::find(PlaFallbackFont::NAME), nullptr)
        << "made only when a font is missing";
}

} // namespace
