#pragma once

#include <SDL_rect.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

// The program's window, "Zibbo", resizable, and the renderer that draws in it: sized for the
// screen's density where the system leaves that to the program, and shrinkable to a quarter
// of its first size. F11 toggles the full screen, Escape leaves it; where no window manager
// runs to do that, the window itself covers its screen and gives it back.
class SdlWindow {
public:
    using Log = std::function<void(std::string_view line)>;

    // Starts SDL's video; false where there is no display to talk to.
    static bool startVideo();

    // A window of `width` x `height` units, enlarged for a screen of `dpi` dots per inch (the
    // screen's own density when none is given); null with `error` set to a one-line message.
    static std::unique_ptr<SdlWindow> open(int width, int height, std::optional<double> dpi,
                                           Log log, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The size in window units, in which the mouse is placed.
    void size(int& width, int& height) const;
    // The density of the screen the window is on, when the system tells it.
    std::optional<double> screenDpi() const;
    // Hidden or minimized: out of sight.
    bool outOfSight() const;
    // Shows the picture in `file` as the window's icon; a picture that cannot be read is logged.
    void showIcon(const std::string& file);

    bool fullScreen() const;
    void setFullScreen(bool fullScreen);
    // The keys that change the full screen: "f11" toggles it, "escape" leaves it unless
    // `keysCaptured` (a dialog or another overlay holds the keys, and Escape is its own).
    void handleKey(std::string_view name, bool keysCaptured = false);

private:
    SdlWindow(SDL_Window* window, Log log) : window_(window), log_(std::move(log)) {}
    // Enlarges the window for a screen of `dpi` (or the screen's own density), within the
    // screen's usable area, where a window unit is a pixel.
    void fitDensity(std::optional<double> dpi);
    // Once the renderer exists: making it may make the system's window again, without the
    // smallest size of the first.
    void limitShrinking();
    // Without a window manager: covers the screen, or goes back to where it was.
    void coverScreen(bool cover);

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    Log log_;
    bool managed_ = true;
    // Where the window was before it covered its screen itself.
    std::optional<SDL_Rect> uncovered_;
};

} // namespace platform
