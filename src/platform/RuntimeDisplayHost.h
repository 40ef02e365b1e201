#pragma once

#include "display/DisplayHost.h"

namespace platform {

class Runtime;

// The display framework's view of a runtime, made of the runtime's parts: its drawing backend,
// its files read as bytes, its main thread, clock, screen and stage.
class RuntimeDisplayHost : public display::DisplayHost {
public:
    // The parts are asked for at each call: a runtime may make them after this host.
    explicit RuntimeDisplayHost(Runtime& runtime) : runtime_(runtime) {}

    display::GpuDisplay& gpu() override;
    void readBytes(const std::string& path, ReadCalls calls) override;
    void post(std::function<void()> task) override;
    double now() const override;
    void setDrawCall(DrawCall draw) override;
    ListenerId addFrameListener(std::function<void()> listener) override;
    void removeFrameListener(ListenerId id) override;
    ListenerId
    addPointerListener(std::function<void(const display::PointerInput&)> listener) override;
    void removePointerListener(ListenerId id) override;

private:
    Runtime& runtime_;
};

} // namespace platform
