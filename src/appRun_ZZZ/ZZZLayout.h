#pragma once

#include "display/Point.h"
#include "display/Rectangle.h"

// The combination screen's layout: all its numbers, and the rules that place the screen's
// elements from the screen's logical size and the pictures' own sizes. The scene applies what
// place() gives; a layout for other screen shapes changes here and nowhere else.
class ZZZLayout {
public:
    // The word panel sits this far above the vertical centre.
    static constexpr double POSITION_WORD_Y = 100;
    // The media panel's top relative to the word panel's bottom.
    static constexpr double POSITION_MEDIA_Y = -40;
    // The share buttons' top relative to the word panel's bottom.
    static constexpr double POSITION_SHARE_Y = 60;
    // Font sizes of the words and the media, times the picture scale.
    static constexpr double SIZE_FONT_WORD = 150;
    static constexpr double SIZE_FONT_MEDIA = 60;
    static constexpr double SIZE_FONT_MESSAGE = 24;
    // The widest and the tallest pill the line of short messages holds, times the picture scale:
    // its texts are written to fit.
    static constexpr double MESSAGE_WIDEST = 600;
    static constexpr double MESSAGE_TALLEST = 48;
    // Distance of the corner elements from the screen's edges.
    static constexpr double MARGIN = 20;
    // Inset of a text area in its panel: offset (x, y) and total reduction (width, height).
    struct Inset {
        double x, y, width, height;
    };
    static constexpr Inset POSITION_WORD_TEXT = {13, 13, 26, 26};
    static constexpr Inset POSITION_MEDIA_TEXT = {3, 3, 6, 6};
    // The media panel's picture ends in rows of its pill's shadow, times the picture scale: the
    // media text area clips its text above them, to the pill itself.
    static constexpr double MEDIA_PANEL_SHADOW = 8;
    struct Offset {
        double x, y;
    };
    // Word 1's field in the word text area; word 2's from the middle of that area; the media's
    // in the media text area.
    static constexpr Offset POSITION_WORD_TEXT1 = {0, 18};
    static constexpr Offset POSITION_WORD_TEXT2 = {0, 0};
    static constexpr Offset POSITION_WORD_MEDIA = {0, 3};
    // The motion pictures from the top of their word's field; y times the picture scale.
    static constexpr Offset POSITION_WORD_1_MOVE = {0, 55};
    static constexpr Offset POSITION_WORD_2_MOVE = {0, 55};
    // The gap between the share buttons: the Twitter button's below the Facebook button, and
    // that of the column of the Bluesky and Mastodon buttons beside them.
    static constexpr double SHARE_GAP = 15;
    // The card button's gap to the roll button, at whose left it stands, centred on its height.
    static constexpr double CARD_GAP = 12;
    // How far below the screen the hidden media panel lies.
    static constexpr double MEDIA_HIDDEN_BELOW = 2;
    // The media tab (the direction button) behind the media panel: its top this far below the
    // panel's top while the media shows, its bottom this far above the panel's bottom while it
    // is hidden.
    static constexpr double MEDIA_TAB_INSET = 20;
    // The widest shape (width over height) whose screen the elements fill at the width's scale;
    // on a wider screen they are laid out as on a screen of this shape and of the same height,
    // centred, with the corner elements in the real corners.
    static constexpr double WIDEST_FILLED_SHAPE = 16.0 / 9.0;

    struct Size {
        double width = 0;
        double height = 0;
    };
    // The pictures' own sizes, unscaled.
    struct Pictures {
        Size title, wordPanel, mediaPanel, mediaTab, shareFacebook, rollButton, credit, background,
            card;
    };

    // Where the elements go, in logical units, each in its container: the word container holds
    // the word panel, the word text area and the word touch areas; the media container the
    // media tab, the media panel, its text area and its touch area; the share container the
    // share buttons; the bottom container, at the screen's bottom edge, the roll button and
    // the credit; the title container the title at (0, 0).
    struct Placement {
        // Of every picture but the background: the one that makes the title as wide as the
        // screen, or as wide as the widest filled shape at the screen's height.
        double scale = 1;
        double titleX = 0;
        // The background's: the smallest that covers the whole screen, its top at the top.
        double backgroundScale = 1;
        double backgroundX = 0;
        double wordContainerY = 0;
        double mediaShownY = 0, mediaHiddenY = 0;
        double shareContainerY = 0, bottomContainerY = 0;
        double wordPanelX = 0, mediaPanelX = 0, mediaTabX = 0;
        double mediaTabShownY = 0, mediaTabHiddenY = 0;
        display::Point shareFacebook, shareTwitter, shareBluesky, shareMastodon, rollButton, credit,
            card;
        // Positions and clip sizes.
        display::Rectangle wordTextArea, mediaTextArea;
        // The text fields' boxes in their text areas, and their font sizes.
        display::Rectangle word1Field, word2Field, mediaField;
        double wordFontSize = 0, mediaFontSize = 0;
        // The middle of what each slot shows, word 1's reel, word 2's and the media's pill, in
        // its text area: where an entry drawn low in its line, the placeholder, is centred.
        double word1Middle = 0, word2Middle = 0, mediaMiddle = 0;
        // The motion pictures' y in their word's text container.
        double word1MoveY = 0, word2MoveY = 0;
        display::Rectangle word1Touch, word2Touch, mediaTouch;
        // The centre of the line of short messages, on the screen: midway between the shown
        // media tab's bottom and the credit's top; and its font size.
        display::Point messageLine;
        double messageFontSize = 0;
    };
    static Placement place(Size screen, const Pictures& pictures);
};
