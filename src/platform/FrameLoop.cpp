/*
 * Runs frames in two ways: run() owns the loop and, when paced, sleeps in waitUntilDue(), while
 * turn() does one step for an outside caller and does not sleep until the deadline. Both check the
 * quit flag again after beforeFrame(), which may set it.
 */
#include "platform/FrameLoop.h"

#include "platform/FramePacer.h"

#include <algorithm>
#include <ratio>

namespace platform {

void FrameLoop::run() {
    FramePacer pacer(std::nano::den, host_.now());
    while (!quit_) {
        if (paced_) {
            waitUntilDue(pacer);
        } else {
            host_.readEvents();
            host_.waitForWorkers();
            host_.runQueued();
        }
        if (!quit_) {
            host_.beforeFrame();
        }
        if (quit_) {
            break;
        }
        host_.runFrame();
        ++frames_;
        if (frameLimit_ && frames_ >= *frameLimit_) {
            quit();
        }
    }
}

bool FrameLoop::turn(FramePacer& pacer, std::uint64_t early) {
    host_.readEvents();
    // The body runs at least once, so queued tasks are handled even when a frame is already due.
    do {
        host_.waitForWorkers();
        host_.runQueued();
    } while (!quit_ && host_.taskWaiting() &&
             host_.now() + early < pacer.deadline(host_.frameRate()));
    const double rate = host_.frameRate();
    const std::uint64_t now = host_.now();
    if (!quit_ && now + early >= pacer.deadline(rate)) {
        pacer.frameStarted(now, rate);
        host_.beforeFrame();
        if (!quit_) {
            host_.runFrame();
            ++frames_;
        }
    }
    return !quit_;
}

void FrameLoop::waitUntilDue(FramePacer& pacer) {
    while (!quit_) {
        host_.runQueued();
        const double rate = host_.frameRate();
        const std::uint64_t due = pacer.deadline(rate);
        const std::uint64_t now = host_.now();
        if (now >= due) {
            host_.readEvents();
            pacer.frameStarted(now, rate);
            return;
        }
        // At 4 frames per second the deadline is up to 250 ms away, so the sleep is cut into steps
        // of at most 20 ms, and events are read after each step that no task interrupted.
        const std::uint64_t wake = std::min(due, now + EVENT_READ_INTERVAL);
        if (!host_.waitForTask(wake) && wake < due) {
            host_.readEvents();
        }
    }
}

} // namespace platform
