#pragma once

#include "display/AnimationClock.h"
#include "display/DisplayHost.h"
#include "display/DisplayObject.h"
#include "display/GpuDisplay.h"
#include "display/Rectangle.h"
#include "display/Sprite.h"
#include "display/TouchProcessor.h"
#include "base/object/FrameworkObject.h"

#include <functional>
#include <memory>
#include <optional>

namespace display {

// The display framework on the stage of `host`, which outlives it: a root object made by the
// caller's factory once the drawing context is ready, drawn into a viewport (stage pixels), touched
// through the stage's pointer events, with an animation clock advanced at every frame. Its
// listeners hear "rootCreated" once the root exists. When nothing drawn changed since the last
// frame, the frame is not drawn again.
class DisplayEngine : public FrameworkObject {
public:
    static constexpr std::string_view ROOT_CREATED = "rootCreated";
    using RootFactory = std::function<std::shared_ptr<DisplayObject>()>;

    // The root is made later, in a delivery of its own: its constructor can already find
    // this engine and listen to it. Drawing goes to the host's backend.
    DisplayEngine(DisplayHost& host, RootFactory rootFactory, Rectangle viewport);
    ~DisplayEngine() override;

    std::string_view kindName() const override { return "DisplayEngine"; }

    // The engine of this process (the one made last and still there), or null: what the
    // framework's animations find their clock through.
    static DisplayEngine* current() { return current_; }

    // Drawing and the animation clock run from here on.
    void start();
    void stop();
    bool isStarted() const { return started_; }

    // Null until made.
    const std::shared_ptr<DisplayObject>& root() const { return root_; }
    // The top of the tree: the viewport, holding the root.
    Sprite& stage() { return *stage_; }
    const Rectangle& viewport() const { return viewport_; }
    void setViewport(const Rectangle& viewport);
    AnimationClock& clock() { return clock_; }
    TouchProcessor& touches() { return touches_; }

    // The runtime's draw call: draws when something changed (or `force`), and says whether it
    // drew.
    bool render(bool force);

private:
    static inline DisplayEngine* current_ = nullptr;

    void createRoot(const RootFactory& rootFactory);

    DisplayHost& host_;
    GpuDisplay& gpu_;
    std::shared_ptr<Sprite> stage_ = std::make_shared<Sprite>();
    std::shared_ptr<DisplayObject> root_;
    Rectangle viewport_;
    AnimationClock clock_;
    TouchProcessor touches_;
    bool started_ = false;
    bool contextLost_ = false;
    double lastFrameTime_ = 0;
    std::uint64_t textureChanges_ = 0;  // as of the last drawn frame
    std::uint64_t fontsGeneration_ = 0; // as of the last drawn frame
    std::optional<ListenerId> frameListener_;
    GpuDisplay::ContextLostId contextLostId_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace display
