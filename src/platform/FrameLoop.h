#pragma once

#include <cstdint>
#include <optional>

namespace platform {

class FramePacer;

// The loop that runs the frames. Paced (a window), it sleeps on the task queue between frames:
// what other threads hand over runs as it comes, and the window's events are read once the
// frame is due, so every frame starts with what came before it and a frame at rest costs one
// read of the window system instead of a wake-up for each event. Unpaced (headless), each
// frame follows the last once the work asked during it is answered: headless runs repeat.
class FrameLoop {
public:
    // What the loop drives. Times are nanoseconds on the counter the host's waits count on.
    class Host {
    public:
        virtual ~Host() = default;
        virtual std::uint64_t now() const = 0;
        // Read at every turn: a delivery may change the rate.
        virtual double frameRate() const = 0;
        virtual void readEvents() = 0;
        // Runs the tasks handed over so far.
        virtual void runQueued() = 0;
        // Sleeps until a task is handed over or `deadline` comes; true when one is waiting.
        virtual bool waitForTask(std::uint64_t deadline) = 0;
        // True when a task is waiting, without waiting for one.
        virtual bool taskWaiting() const = 0;
        // Waits until the workers have done what was asked of them.
        virtual void waitForWorkers() = 0;
        // Just before each frame; it may quit the loop.
        virtual void beforeFrame() = 0;
        virtual void runFrame() = 0;
    };

    // Between the frames of a low rate (an inactive window runs at 4 per second) the events
    // are read at least this often, so that a window shown again or closed answers at once.
    static constexpr std::uint64_t EVENT_READ_INTERVAL = 20'000'000;

    // Stops by itself after `frameLimit` frames, when given.
    FrameLoop(Host& host, bool paced, std::optional<long> frameLimit)
        : host_(host), paced_(paced), frameLimit_(frameLimit) {}

    // Runs frames until quit() or the frame limit.
    void run();
    // One turn of the loop for a host that is called again and again by something that paces
    // it (a browser's animation frames) and may not wait: what came in since the last turn, and
    // the work that leads to (a delivery that asks for the next read) until the next frame is
    // due, as the paced loop runs tasks as they come between frames; then a frame if one is due
    // by `pacer` within `early` ticks. False once the loop quit.
    bool turn(FramePacer& pacer, std::uint64_t early);
    // The frame under way ends, and no other begins.
    void quit() { quit_ = true; }
    long framesRun() const { return frames_; }

private:
    void waitUntilDue(FramePacer& pacer);

    Host& host_;
    bool paced_;
    std::optional<long> frameLimit_;
    bool quit_ = false;
    long frames_ = 0;
};

} // namespace platform
