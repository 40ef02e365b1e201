#pragma once

#include "platform/ScreenLayout.h"
#include "plug/element/PlaDialogLayout.h"
#include "plug/element/PlaOverlay.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PlaButtonFocus;
class PlaSpriteStr;
namespace display {
class DisplayObject;
class TextField;
} // namespace display

// A dialog drawn in the window, on an overlay over the dimmed screen: a panel of the
// application's art holding a title, a message wrapped to the panel's width and a row of
// buttons, each label in the application's bitmap fonts (a small compiled-in one while they
// are not loaded: PlaFallbackFont). The keys and a tap choose a button (PlaButtonFocus); so does a
// run script's answer, which reaches it through the runtime. The frames keep running behind it.
class PlaDialog {
public:
    // What it is drawn with: pictures of the group loaded before the first layer, and fonts.
    static constexpr std::string_view GROUP = "UI";
    static constexpr std::string_view PANEL = "dialogPanel";
    static constexpr std::string_view BUTTON = "dialogButton";
    static constexpr std::string_view BUTTON_FOCUS = "dialogButtonFocus";
    static constexpr std::string_view TITLE_FONT = "dialogTitle";
    static constexpr std::string_view TEXT_FONT = "dialogText";
    static constexpr std::uint32_t TITLE_COLOUR = 0xFFDE78;
    static constexpr std::uint32_t TEXT_COLOUR = 0xFFFFFF;
    // Without its pictures (a load that failed before them), it is drawn in these colours.
    static constexpr std::uint32_t PANEL_COLOUR = 0x3A1660;
    static constexpr std::uint32_t BUTTON_COLOUR = 0xC83A52;
    static constexpr std::uint32_t FOCUS_COLOUR = 0xFFFFFF;

    struct Content {
        std::string title;
        std::string message;
        // At least one.
        std::vector<std::string> buttons;
        // The button that holds the focus first (Enter), and the one Escape chooses.
        int focused = 0;
        int cancel = 0;
    };
    // Receives the index of the button chosen, once the dialog is gone from the screen, in a
    // delivery of its own.
    using Chosen = std::function<void(int index)>;

    PlaDialog(Content content, Chosen chosen);
    ~PlaDialog();
    PlaDialog(const PlaDialog&) = delete;
    PlaDialog& operator=(const PlaDialog&) = delete;

    // Lays it out on the screen as it is now and shows it; the runtime hears of it.
    void open();
    // Chooses button `index` as a tap on it does; false when there is no such button or the
    // dialog is no longer open.
    bool choose(int index);
    // Lays the dialog out again for the screen as it is now.
    void layout();

    const Content& content() const { return content_; }
    bool isOpen() const { return overlay_.isOpen(); }
    int focused() const;
    // Where its parts stand, for the tests: the container, scaled, and the texts as wrapped.
    const PlaDialogLayout::Placement& placement() const { return placement_; }
    const std::shared_ptr<PlaSpriteStr>& box() const { return box_; }
    const std::shared_ptr<display::TextField>& titleField() const { return title_; }
    const std::shared_ptr<display::TextField>& messageField() const { return message_; }
    const std::vector<std::shared_ptr<PlaSpriteStr>>& buttons() const { return buttons_; }
    // "dialog" (the panel) and "dialogButton0", "dialogButton1", ..., in stage pixels.
    std::vector<platform::ScreenLayout::Element> layoutElements() const;

private:
    // A button's two faces, one shown at a time, and its label.
    struct Face {
        std::shared_ptr<display::DisplayObject> normal, focused;
        std::shared_ptr<display::TextField> label;
    };
    void build();
    void buildPanel();
    void placePanel();
    void showFocus(int index, bool focused);
    void onKey(std::string_view key);
    void chosen(int index);

    Content content_;
    Chosen chosen_;
    // The fonts it is drawn in: its own, or the fallback while one of them is not loaded.
    std::string_view titleFont_ = TITLE_FONT;
    std::string_view textFont_ = TEXT_FONT;
    bool answered_ = false;
    PlaOverlay overlay_;
    PlaDialogLayout::Placement placement_;
    std::shared_ptr<PlaSpriteStr> box_;
    // The panel: its picture's top half, its middle row stretched, its bottom half; or one
    // plain rectangle without the picture.
    std::vector<std::shared_ptr<display::DisplayObject>> panel_;
    std::shared_ptr<display::TextField> title_, message_;
    std::vector<std::shared_ptr<PlaSpriteStr>> buttons_;
    std::vector<Face> faces_;
    std::unique_ptr<PlaButtonFocus> focus_;
};
