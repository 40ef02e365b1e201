/*
 * Turns the screen's size and the pictures' own sizes into the position, size and scale of each
 * element, as a pure calculation with no state. Two factors run through it: s scales the pictures
 * and fonts, u most of the fixed distances. The steps build on each other: the scales come first,
 * then the containers, the elements in them, the text areas and the fields, and last the message
 * line, which needs the media tab and the credit in place.
 */
#include "appRun_ZZZ/ZZZLayout.h"

#include <algorithm>

namespace {

ZZZLayout::Size scaled(ZZZLayout::Size size, double scale) {
    return {size.width * scale, size.height * scale};
}

ZZZLayout::Inset scaled(ZZZLayout::Inset inset, double scale) {
    return {inset.x * scale, inset.y * scale, inset.width * scale, inset.height * scale};
}

// The left edge that centres `width` on the screen.
double centred(double screenWidth, double width) {
    return screenWidth / 2 - width / 2;
}

} // namespace

ZZZLayout::Placement ZZZLayout::place(Size screen, const Pictures& pictures) {
    Placement p;
    const double widthScale = screen.width / pictures.title.width;
    // On 1920 x 1080 both terms are 1920, so the title fills the width. On 2400 x 1080 the
    // height's term, 1920, is the smaller and sets the scale; u is then 1920 / 2400 = 0.8.
    p.scale = std::min(screen.width, screen.height * WIDEST_FILLED_SHAPE) / pictures.title.width;
    const double s = p.scale;
    // The unit of the layout's own distances: 1 where the width sets the scale, smaller on a
    // wider screen, so that its elements shrink together with their gaps.
    const double u = s / widthScale;
    const Size wordPanel = scaled(pictures.wordPanel, s);
    const Size mediaPanel = scaled(pictures.mediaPanel, s);
    const Size mediaTab = scaled(pictures.mediaTab, s);
    const Size rollButton = scaled(pictures.rollButton, s);
    const Size credit = scaled(pictures.credit, s);
    p.titleX = centred(screen.width, pictures.title.width * s);
    // The larger ratio covers both directions; the smaller would leave a strip bare whenever the
    // shapes differ.
    p.backgroundScale = std::max(screen.width / pictures.background.width,
                                 screen.height / pictures.background.height);
    p.backgroundX = centred(screen.width, pictures.background.width * p.backgroundScale);

    p.wordContainerY = screen.height / 2 - wordPanel.height / 2 - POSITION_WORD_Y * u;
    p.mediaShownY = p.wordContainerY + wordPanel.height + POSITION_MEDIA_Y * u;
    p.mediaHiddenY = screen.height + MEDIA_HIDDEN_BELOW;
    p.shareContainerY = p.wordContainerY + wordPanel.height + POSITION_SHARE_Y * u;
    p.bottomContainerY = screen.height;

    const double shareGap = SHARE_GAP * u;
    const double margin = MARGIN * u;
    // The buttons form a grid of two by two with the Facebook button at the default (0, 0); the
    // Mastodon button takes the column of one neighbour and the row of the other.
    p.shareTwitter = {0, pictures.shareFacebook.height * s + shareGap};
    p.shareBluesky = {pictures.shareFacebook.width * s + shareGap, 0};
    p.shareMastodon = {p.shareBluesky.x, p.shareTwitter.y};
    // The bottom container starts at the screen's bottom edge, so what shows on the screen has a
    // negative y in it.
    p.rollButton = {screen.width - rollButton.width - margin, -rollButton.height - margin};
    p.credit = {margin, -credit.height - margin};
    const Size card = scaled(pictures.card, s);
    p.card = {p.rollButton.x - CARD_GAP * u - card.width,
              p.rollButton.y + (rollButton.height - card.height) / 2};
    p.wordPanelX = centred(screen.width, wordPanel.width);
    p.mediaPanelX = centred(screen.width, mediaPanel.width);
    p.mediaTabX = centred(screen.width, mediaTab.width);
    p.mediaTabShownY = MEDIA_TAB_INSET * u;
    // With a panel 120 high, a tab 100 high and u = 1, the top is at 0 and the tab's bottom at
    // 100, 20 above the panel's.
    p.mediaTabHiddenY = -mediaTab.height + mediaPanel.height - MEDIA_TAB_INSET * u;

    const Inset word = scaled(POSITION_WORD_TEXT, u);
    const Inset media = scaled(POSITION_MEDIA_TEXT, u);
    p.wordTextArea = {p.wordPanelX + word.x, word.y, wordPanel.width - word.width,
                      wordPanel.height - word.height};
    p.mediaTextArea = {p.mediaPanelX + media.x, media.y, mediaPanel.width - media.width,
                       mediaPanel.height - media.y - MEDIA_PANEL_SHADOW * s};
    const double halfArea = p.wordTextArea.height / 2;
    p.word1Field = {POSITION_WORD_TEXT1.x * u, POSITION_WORD_TEXT1.y * u, p.wordTextArea.width,
                    halfArea};
    p.word2Field = {POSITION_WORD_TEXT2.x * u, halfArea + POSITION_WORD_TEXT2.y * u,
                    p.wordTextArea.width, halfArea};
    p.mediaField = {POSITION_WORD_MEDIA.x * u, POSITION_WORD_MEDIA.y * u, p.mediaTextArea.width,
                    mediaPanel.height - media.height};
    // Each word has half the area, so the middles lie at a quarter and three quarters: 50 and 150
    // in an area 200 high.
    p.word1Middle = p.wordTextArea.height / 4;
    p.word2Middle = p.wordTextArea.height * 3 / 4;
    p.mediaMiddle = p.mediaTextArea.height / 2;
    p.wordFontSize = SIZE_FONT_WORD * s;
    p.mediaFontSize = SIZE_FONT_MEDIA * s;
    p.word1MoveY = p.word1Field.y + POSITION_WORD_1_MOVE.y * s;
    p.word2MoveY = p.word2Field.y + POSITION_WORD_2_MOVE.y * s;

    const double halfPanel = wordPanel.height / 2;
    p.word1Touch = {p.wordPanelX, 0, wordPanel.width, halfPanel};
    p.word2Touch = {p.wordPanelX, halfPanel, wordPanel.width, halfPanel};
    p.mediaTouch = {p.mediaPanelX, 0, mediaPanel.width, mediaPanel.height};

    // Sums container and element offsets to get screen coordinates, as the message line lies in
    // none of these containers.
    const double mediaTabBottom = p.mediaShownY + p.mediaTabShownY + mediaTab.height;
    p.messageLine = {screen.width / 2, (mediaTabBottom + p.bottomContainerY + p.credit.y) / 2};
    p.messageFontSize = SIZE_FONT_MESSAGE * s;
    return p;
}
