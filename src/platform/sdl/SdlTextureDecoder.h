#pragma once

#include "display/GpuDisplay.h"
#include "platform/SerialWorker.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Decodes picture files (through SDL_image) on several serial workers that join `workers`, so
// that the pictures of one load decode side by side. A worker that comes free takes the largest
// file still waiting, so that a long picture starts early instead of ending a load alone; the
// outcomes are handed to `post` in the order the pictures were asked, whichever finished first,
// so that runs repeat. `post` must be safe to call from any thread and run the task on the main
// thread. Pictures decoded ahead have no turn among the outcomes: each is taken when needed.
class SdlTextureDecoder {
public:
    using Post = std::function<void(std::function<void()>)>;

    // The workers stop after the pictures they are decoding; outcomes not yet posted are
    // dropped. `threads` of 0 takes the default.
    explicit SdlTextureDecoder(Post post, WorkerGroup* workers = nullptr, std::size_t threads = 0);
    ~SdlTextureDecoder();

    void decode(std::string bytes, display::GpuDisplay::DecodeCall done);
    // A decoding whose outcome is taken, not posted; pictures dropped by the decoder's end are
    // taken as failed.
    std::shared_ptr<display::PictureDecode> decodeAhead(std::string bytes);
    // Blocks until every picture asked so far has been posted.
    void waitIdle();

    // Decodes on the calling thread: the pixels, or null with `error` set.
    static std::shared_ptr<display::PixelBuffer> decodeNow(const std::string& bytes,
                                                           std::string& error);
    // A few threads: enough for the pictures of a load, few enough to leave the machine's
    // other cores to the main thread and the other programs.
    static std::size_t defaultThreads();

private:
    struct Job {
        std::string bytes;
        // Called on the worker with the outcome.
        display::GpuDisplay::DecodeCall finished;
    };
    struct Outcome {
        std::shared_ptr<display::PixelBuffer> pixels;
        std::string error;
        display::GpuDisplay::DecodeCall done;
    };

    // Queues `job` and gives it to a worker without a turn, if one is.
    void submit(Job job);
    // On a worker: decodes waiting pictures, largest first, until none is left.
    void decodeWaiting(std::size_t worker);
    // Keeps the outcome of `ticket` and posts every outcome now due, in ticket order.
    void finish(std::uint64_t ticket, Outcome outcome);

    Post post_;
    std::mutex mutex_;
    std::deque<Job> waiting_;
    std::map<std::uint64_t, Outcome> finished_;
    std::uint64_t nextTicket_ = 0;
    std::uint64_t nextToPost_ = 0;
    // Per worker, whether it has a turn running or queued, which will look for waiting pictures
    // before it ends.
    std::vector<bool> hasTurn_;
    std::vector<std::unique_ptr<SerialWorker>> workers_; // last: they stop before the rest goes
};

} // namespace platform
