#pragma once

#include "appRun_ZZZ/ZZZCombination.h"
#include "appRun_ZZZ/ZZZFavourites.h"
#include "appRun_ZZZ/ZZZLayout.h"
#include "appRun_ZZZ/ZZZPanelList.h"
#include "base/object/DynValue.h"
#include "platform/ScreenLayout.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Lu2ShareTarget;
struct ZZZReelFrame;
class Lu2StrImage;
class PlaButtonStr;
class PlaQuadStr;
class PlaSpriteStr;
namespace display {
class Image;
class Sprite;
class TextField;
} // namespace display

// The combination screen: the scene class of the application's one layer. It shows the
// combination (two words and a kind of creative work drawn from the word lists of the current
// language), rolls its slots like a slot machine as the combination's rules allow, and
// remembers it between launches.
class ZZZScene {
public:
    static constexpr std::string_view NAME = "ZZZ SCENE";
    static constexpr std::string_view ID = "scene";

    // The scene class as the layer sees it: an object offering the operations by name.
    static const dyn::ObjectRef& classObject();

    // Lifecycle calls of the layer manager and the application core.
    static void setLayer(const dyn::ObjectRef& layer);
    static const dyn::ObjectRef& layer() { return layer_; }
    static const std::shared_ptr<display::Sprite>& target() { return target_; }
    static void defineBeforeLoad();
    static void define();
    static void defineData();
    static void onOpen();
    static void onLoad();
    static void onDisplay();
    static void onClose();
    static void onPause();
    static void onResume();
    static void onResumeByConnection(bool state);
    static void onUnload();
    static void reload() {}

    // The combination shown, from define on.
    static ZZZCombination& combination() { return *combination_; }

    // The draws: a new entry for one slot, remembered and shown.
    static void changeWord1();
    static void changeWord2();
    static void changeMedia();
    // Flips whether the media slot is shown, and remembers it.
    static void toggleMedia();
    // Holds or releases the slot (its padlock, Shift+1/2/3), and remembers it.
    static void toggleHold(ZZZCombination::Slot slot);
    // Whether the padlock of a held slot is shaking, as a roll of that slot alone makes it.
    static bool isHoldShaking(ZZZCombination::Slot slot);

    // The touch handlers.
    static void onDownRoll();
    static void onDownWord1();
    static void onDownWord2();
    static void onDownMedia();
    static void onDownMediaDirection();
    static void onDownFacebook();
    static void onDownTwitter();
    static void onDownBluesky();
    static void onDownMastodon();
    // A share button of a network whose page is opened with the combination.
    static void onDownShare(const Lu2ShareTarget& target);
    // Puts the current combination on the clipboard as one line of the current language: the
    // title of the Facebook post, with the media only while it shows.
    static void copyCombination();
    // Keeps a card of the combination shown as a picture file (Ctrl+S, the card button), and
    // tells where; an alert names the folder that could not take it. Nothing while a slot the
    // card shows has never been drawn, and where cards are not offered.
    static void saveCard();
    static bool canMakeCard();
    // A key pressed on the stage, by its name ("space", "1", "ctrl+c").
    static void onKeyDown(std::string_view key);
    // The star (F) marks the combination shown as a favourite, or unmarks it; the history
    // button (H) opens the history panel.
    static void onDownFavourite();
    static void onDownHistory();
    static bool isFavourite(const ZZZStoredCombination& row);
    // Marks or unmarks a combination, and stores the favourites.
    static void toggleFavourite(const ZZZCombination::Entries& entries, bool mediaShown);
    // The rows of the history panel's tabs: the combination shown, when it is no placeholder,
    // then the earlier ones, newest first; or the favourites, newest first.
    static std::vector<ZZZPanelList::Row> panelRows(bool favourites);
    // Shows `entries` as a roll would, their slots sliding in; nothing while a slot rolls.
    static void bringBack(const ZZZCombination::Entries& entries);
    // The line of a combination in the current language, as the copy writes it, and its copy.
    static std::string combinationLine(const ZZZCombination::Entries& entries, bool mediaShown);
    static void copyLine(const ZZZCombination::Entries& entries, bool mediaShown);
    // Brings back the combination shown before the latest roll (Backspace, Ctrl+Z): as in a
    // roll, each entry that changes slides out and the one brought back slides in; they are
    // remembered as a draw's are. Nothing while a slot rolls or when there is nothing to go back
    // to.
    static void goBack();

    // What the screen is made of, once built.
    struct Elements {
        std::shared_ptr<Lu2StrImage> background, author, backMedia, backWord, title,
            buttonDirection, buttonFacebook, buttonTwitter, buttonBluesky, buttonMastodon;
        std::shared_ptr<PlaButtonStr> buttonRoll, buttonCard;
        // The two copies of each reel's strip, side by side while it spins.
        std::array<std::shared_ptr<Lu2StrImage>, 2> word1Moves, word2Moves;
        // On a screen wider than the title, its shade carried on to the left and right edges:
        // the title's first column, stretched.
        std::array<std::shared_ptr<display::Image>, 2> titleEdges;
        std::shared_ptr<PlaSpriteStr> titleContainer, wordContainer, mediaContainer, shareContainer,
            bottomContainer, wordTextArea, mediaTextArea, word1Text, word2Text, mediaText;
        std::shared_ptr<display::TextField> word1Field, word2Field, mediaField;
        std::shared_ptr<PlaQuadStr> word1Area, word2Area, mediaArea;
        // Per slot, its padlock and the padlock's two faces, one shown at a time.
        std::array<std::shared_ptr<PlaSpriteStr>, 3> holds;
        std::array<std::shared_ptr<Lu2StrImage>, 3> holdOpen, holdClosed;
        // The favourite star with its two faces, and the history button.
        std::shared_ptr<PlaSpriteStr> buttonFavourite;
        std::shared_ptr<Lu2StrImage> favouriteOn, favouriteOff, buttonHistory;
        // Where the layout put them.
        ZZZLayout::Placement layout;
    };
    static const Elements& elements() { return elements_; }
    // Whether a roll ever started on this device: the hint of what to do shows until then.
    static bool hasRolled() { return hasRolled_; }
    // The screen's elements as they stand, by name, in stage pixels; none before the screen
    // is built.
    static std::vector<platform::ScreenLayout::Element> layoutElements();

    // Whether the slot's roll is being drawn (its frames run; the combination's lock may stand
    // before they start and after they end).
    static bool isReelTurning(ZZZCombination::Slot slot);

    // Forgets the state and the screen (a new boot, a test).
    static void reset();

private:
    using Slot = ZZZCombination::Slot;

    static void applyElements();
    static void makeElements();
    static void buildTree();
    static void placeElements();
    // The title's shade beside it on a screen wider than the title; hidden where it is not.
    static void placeTitleEdges();
    static void applyTexts();
    static void applyTouchAreas();
    // The controls' lit and pressed looks, and the tooltips of those that have one.
    static void applyLooks();
    static void listenToKeys();
    static void restoreHolds();
    static void makeHolds();
    // The padlocks' faces and the roll button as the holds stand.
    static void showHolds();
    // A roll of one slot: a held one only shakes its padlock.
    static void rollOne(Slot slot);
    static void shakeHold(Slot slot);
    // The card button: hidden where cards are not offered, faded while no card can be made.
    static void showCardButton();
    static void restoreFavourites(std::string token);
    static void makePanelButtons();
    // The star's face as the combination shown stands.
    static void showFavourite();
    // The slots that changed slide their new entries in (those that roll).
    static void slideIn(const std::vector<Slot>& changed);

    // A new entry for the slot, remembered and shown; a slot that keeps its entry says why.
    static void change(Slot slot);
    // The slot's entry as it now stands, shown, and remembered with the rest of the combination.
    static void rememberEntry(Slot slot);
    static void remember();
    static void showEntry(Slot slot);
    // The slot's field where its entry is seen in the middle of the slot: an entry of letters
    // by the font's own centring, the placeholder's dots, drawn on the baseline, raised to it.
    static void placeField(Slot slot);

    // The hint of what to do first, shown until a first roll on this device.
    static void applyHint();
    static void endHint();

    // The animation of a roll that the combination has started.
    static void playRoll(Slot slot);
    // Shows the frames one a frame; the slot is unlocked after the last. `arrival` runs on the
    // first frame of the entry that arrives, where the one that left is gone: a roll draws its
    // new entry there, going back shows the entry it brought back.
    static void runReel(Slot slot, std::vector<ZZZReelFrame> frames, std::function<void()> arrival);
    static void showReelFrame(Slot slot, const ZZZReelFrame& frame);

    static inline dyn::ObjectRef layer_;
    static inline std::shared_ptr<display::Sprite> target_;
    static inline std::unique_ptr<ZZZCombination> combination_;
    static inline std::unique_ptr<ZZZFavourites> favourites_;
    static inline bool hasRolled_ = false;
    static Elements elements_;
};
