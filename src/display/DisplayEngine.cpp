/*
 * Ties a display tree to its host: the frame listener advances the clock, and the draw call
 * redraws the tree when something has changed. The root is made in a posted task, so it does not
 * exist yet when the constructor returns. Starting registers the listener and the draw call
 * together, and stopping withdraws both.
 */
#include "display/DisplayEngine.h"

#include "display/FontRegistry.h"
#include "display/TextureSource.h"

namespace display {

DisplayEngine::DisplayEngine(DisplayHost& host, RootFactory rootFactory, Rectangle viewport)
    : host_(host), gpu_(host.gpu()), touches_(stage_),
      contextLostId_(gpu_.addContextLostCall([this] { contextLost_ = true; })) {
    current_ = this;
    stage_->setName("stage");
    setViewport(viewport);
    touches_.listenTo(host_);
    // The posted task can outlive the engine; the expired reference tells it so before it touches
    // this.
    std::weak_ptr<bool> alive = alive_;
    host_.post([this, alive, factory = std::move(rootFactory)] {
        if (!alive.expired()) {
            createRoot(factory);
        }
    });
}

DisplayEngine::~DisplayEngine() {
    // A newer engine may have become the current one, and its pointer must stay.
    if (current_ == this) {
        current_ = nullptr;
    }
    stop();
    gpu_.removeContextLostCall(contextLostId_);
}

void DisplayEngine::createRoot(const RootFactory& rootFactory) {
    root_ = rootFactory ? rootFactory() : nullptr;
    if (!root_) {
        root_ = std::make_shared<Sprite>();
    }
    stage_->addChild(root_);
    // The root is stored and on the stage before the event goes out, so listeners can already use
    // it.
    auto event = std::make_shared<PlainObject>("Event");
    event->setProperty("type", ROOT_CREATED);
    dispatch(ROOT_CREATED, DynValue(event));
}

void DisplayEngine::setViewport(const Rectangle& viewport) {
    viewport_ = viewport;
    stage_->setX(viewport.x);
    stage_->setY(viewport.y);
    stage_->setClipRect(Rectangle{0, 0, viewport.width, viewport.height});
}

void DisplayEngine::start() {
    if (started_) {
        return;
    }
    started_ = true;
    // Starting the measure afresh keeps the time spent stopped out of the first step. Host time is
    // in milliseconds: 16 of them advance the clock by 0.016 seconds.
    lastFrameTime_ = host_.now();
    frameListener_ = host_.addFrameListener([this] {
        const double now = host_.now();
        clock_.advanceTime((now - lastFrameTime_) / 1000);
        lastFrameTime_ = now;
    });
    host_.setDrawCall([this](bool force) { return render(force); });
    stage_->requestRedraw();
}

void DisplayEngine::stop() {
    if (!started_) {
        return;
    }
    started_ = false;
    host_.removeFrameListener(*frameListener_);
    frameListener_.reset();
    host_.setDrawCall({});
}

bool DisplayEngine::render(bool force) {
    // A texture the tree shows, or the font of one of its texts, may have changed without the
    // tree knowing.
    const bool texturesChanged = TextureSource::contentChanges() != textureChanges_;
    const bool fontsChanged = FontRegistry::generation() != fontsGeneration_;
    if (!force && !contextLost_ && !texturesChanged && !fontsChanged &&
        !stage_->redrawRequested()) {
        return false;
    }
    if (force || contextLost_) {
        gpu_.forgetScreen();
    }
    gpu_.drawTree(*stage_);
    stage_->clearRedrawRequest();
    contextLost_ = false;
    // The counters are read again after drawing, so a change made during the drawing does not by
    // itself cause another frame.
    textureChanges_ = TextureSource::contentChanges();
    fontsGeneration_ = FontRegistry::generation();
    return true;
}

} // namespace display
