#include "appRun_ZZZ/ZZZLayout.h"

namespace {

ZZZLayout::Size scaled(ZZZLayout::Size size, double scale) {
    return {size.width * scale, size.height * scale};
}

// The left edge that centres `width` on the screen.
double centred(double screenWidth, double width) {
    return screenWidth / 2 - width / 2;
}

} // namespace

ZZZLayout::Placement ZZZLayout::place(Size screen, const Pictures& pictures) {
    Placement p;
    p.scale = screen.width / pictures.title.width;
    const double s = p.scale;
    const Size wordPanel = scaled(pictures.wordPanel, s);
    const Size mediaPanel = scaled(pictures.mediaPanel, s);
    const Size mediaTab = scaled(pictures.mediaTab, s);
    const Size rollButton = scaled(pictures.rollButton, s);
    const Size credit = scaled(pictures.credit, s);

    p.wordContainerY = screen.height / 2 - wordPanel.height / 2 - POSITION_WORD_Y;
    p.mediaShownY = p.wordContainerY + wordPanel.height + POSITION_MEDIA_Y;
    p.mediaHiddenY = screen.height + MEDIA_HIDDEN_BELOW;
    p.shareContainerY = p.wordContainerY + wordPanel.height + POSITION_SHARE_Y;
    p.bottomContainerY = screen.height;

    p.shareTwitter = {0, pictures.shareFacebook.height * s + SHARE_GAP};
    p.shareBluesky = {pictures.shareFacebook.width * s + SHARE_GAP, 0};
    p.shareMastodon = {p.shareBluesky.x, p.shareTwitter.y};
    p.rollButton = {screen.width - rollButton.width - MARGIN, -rollButton.height - MARGIN};
    p.credit = {MARGIN, -credit.height - MARGIN};
    p.wordPanelX = centred(screen.width, wordPanel.width);
    p.mediaPanelX = centred(screen.width, mediaPanel.width);
    p.mediaTabX = centred(screen.width, mediaTab.width);
    p.mediaTabShownY = MEDIA_TAB_INSET;
    p.mediaTabHiddenY = -mediaTab.height + mediaPanel.height - MEDIA_TAB_INSET;

    p.wordTextArea = {p.wordPanelX + POSITION_WORD_TEXT.x, POSITION_WORD_TEXT.y,
                      wordPanel.width - POSITION_WORD_TEXT.width,
                      wordPanel.height - POSITION_WORD_TEXT.height};
    p.mediaTextArea = {p.mediaPanelX + POSITION_MEDIA_TEXT.x, POSITION_MEDIA_TEXT.y,
                       mediaPanel.width - POSITION_MEDIA_TEXT.width,
                       mediaPanel.height - POSITION_MEDIA_TEXT.y - MEDIA_PANEL_SHADOW * s};
    const double halfArea = p.wordTextArea.height / 2;
    p.word1Field = {POSITION_WORD_TEXT1.x, POSITION_WORD_TEXT1.y, p.wordTextArea.width, halfArea};
    p.word2Field = {POSITION_WORD_TEXT2.x, halfArea + POSITION_WORD_TEXT2.y, p.wordTextArea.width,
                    halfArea};
    p.mediaField = {POSITION_WORD_MEDIA.x, POSITION_WORD_MEDIA.y, p.mediaTextArea.width,
                    mediaPanel.height - POSITION_MEDIA_TEXT.height};
    p.wordFontSize = SIZE_FONT_WORD * s;
    p.mediaFontSize = SIZE_FONT_MEDIA * s;
    p.word1MoveY = p.word1Field.y + POSITION_WORD_1_MOVE.y * s;
    p.word2MoveY = p.word2Field.y + POSITION_WORD_2_MOVE.y * s;

    const double halfPanel = wordPanel.height / 2;
    p.word1Touch = {p.wordPanelX, 0, wordPanel.width, halfPanel};
    p.word2Touch = {p.wordPanelX, halfPanel, wordPanel.width, halfPanel};
    p.mediaTouch = {p.mediaPanelX, 0, mediaPanel.width, mediaPanel.height};
    return p;
}
