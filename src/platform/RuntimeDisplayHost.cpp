/*
 * Forwards the display's requests to the runtime's parts, looking each part up at the moment of
 * the call and keeping none. Callbacks are moved along, so the part receiving them decides when
 * they run.
 */
#include "platform/RuntimeDisplayHost.h"

#include "platform/Runtime.h"

namespace platform {

display::GpuDisplay& RuntimeDisplayHost::gpu() {
    return runtime_.gpuDisplay();
}

void RuntimeDisplayHost::readBytes(const std::string& path, ReadCalls calls) {
    // The first member is left empty; only completion and error are passed on.
    runtime_.files().readBytes(path, {{}, std::move(calls.complete), std::move(calls.error)});
}

void RuntimeDisplayHost::post(std::function<void()> task) {
    runtime_.mainThread().post(std::move(task));
}

double RuntimeDisplayHost::now() const {
    return runtime_.clock().now();
}

void RuntimeDisplayHost::setDrawCall(DrawCall draw) {
    runtime_.screen().setDrawCall(std::move(draw));
}

RuntimeDisplayHost::ListenerId
RuntimeDisplayHost::addFrameListener(std::function<void()> listener) {
    // The stage hands its listeners an event value, which this wrapper drops.
    return runtime_.stage()->addListener(
        "enterFrame", [listener = std::move(listener)](const DynValue&) { listener(); });
}

void RuntimeDisplayHost::removeFrameListener(ListenerId id) {
    // The event name must match the one used when adding.
    runtime_.stage()->removeListener("enterFrame", id);
}

RuntimeDisplayHost::ListenerId
RuntimeDisplayHost::addPointerListener(std::function<void(const display::PointerInput&)> listener) {
    return runtime_.stage()->addPointerListener(std::move(listener));
}

void RuntimeDisplayHost::removePointerListener(ListenerId id) {
    runtime_.stage()->removePointerListener(id);
}

} // namespace platform
