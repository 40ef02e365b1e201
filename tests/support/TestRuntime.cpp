/*
 * Connects the test parts to one another and drives them on the test's demand. Answered reads,
 * sound loads, posted tasks, frames and input all run through deliver, whereas dialogs and network
 * post to the main thread queue, so their tasks wait for runPosted or stepFrame.
 */
#include "support/TestRuntime.h"

TestRuntime::TestRuntime(platform::DeviceInfo device, unsigned seed)
    : device_(std::move(device)),
      stage_(std::make_shared<platform::Stage>(device_.screenWidth, device_.screenHeight, 60)),
      files_([this](const std::function<void()>& delivery) { deliver(delivery); }), random_(seed),
      audio_([this](const std::function<void()>& delivery) { deliver(delivery); },
             [this](const std::string& path) { return files_.contents(path); }),
      dialogs_([this](std::function<void()> task) { mainThread_.post(std::move(task)); },
               [this](std::string_view line) { log_.write(line); }),
      network_([this](std::function<void()> task) { mainThread_.post(std::move(task)); },
               [this](std::string_view line) { log_.write(line); }),
      touchPoints_([this](platform::TouchPhase phase, int id, double x, double y) {
          deliver([&] { stage_->deliverTouch(phase, id, x, y); });
      }) {
    platform::setRuntime(this);
}

TestRuntime::~TestRuntime() {
    platform::setRuntime(nullptr);
}

void TestRuntime::releaseAllReads() {
    // The reads first, those asked while answering too, then the sounds.
    while (files_.releaseFirst() || !audio_.pendingLoads().empty()) {
        if (files_.pending().empty()) {
            audio_.releaseAllLoads();
        }
    }
}

void TestRuntime::settleLoads() {
    // The body runs at least once, so tasks already posted run even with no read pending; a task
    // that asks for a file causes another round.
    do {
        releaseAllReads();
        runPosted();
    } while (!files_.pending().empty());
}

void TestRuntime::runPosted() {
    mainThread_.runAll([this](const std::function<void()>& task) { deliver(task); });
}

void TestRuntime::stepFrame() {
    // Time moves first, so tasks and frame handlers see the new time: at 50 frames a second, 20 ms
    // later.
    clock_.advance(1000.0 / stage_->frameRate());
    runPosted();
    deliver([this] { stage_->deliverFrame(); });
    // Checked after the frame event, so a draw call set by a frame handler is already used in this
    // frame.
    if (screen_.hasDrawCall()) {
        deliver([this] { screen_.draw(false); });
    }
}

void TestRuntime::stepFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        stepFrame();
    }
}

void TestRuntime::press(double x, double y) {
    deliver([&] { stage_->deliverPointer("mouseDown", x, y); });
}

void TestRuntime::release(double x, double y) {
    deliver([&] { stage_->deliverPointer("mouseUp", x, y); });
}

void TestRuntime::move(double x, double y) {
    deliver([&] { stage_->deliverPointer("mouseMove", x, y); });
}

void TestRuntime::key(std::string_view name) {
    deliver([&] { stage_->deliverKey(name); });
}

void TestRuntime::wheel(double notches) {
    deliver([&] { stage_->deliverWheel(notches); });
}

void TestRuntime::deactivate() {
    deliver([this] { stage_->deliverActivation(false); });
}

void TestRuntime::activate() {
    deliver([this] { stage_->deliverActivation(true); });
}
