#pragma once

#include "display/GpuDisplay.h"
#include "platform/PictureLimit.h"
#include "platform/SerialWorker.h"
#include "platform/sdl/SdlTextureSource.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Decodes picture files on several serial workers that join `workers`, so that the pictures of
// one load decode side by side: into pixels of their own (a PNG file through libpng, another
// through SDL_image), or, for a PNG file, straight into the memory of its texture, so that its
// pixels are never held twice. A worker that comes free takes the largest file still waiting, so that a long picture
// starts early instead of ending a load alone; the outcomes are handed to `post` in the order the
// pictures were asked, whichever finished first, so that runs repeat. `post` must be safe to call
// from any thread and run the task on the main thread. Pictures decoded ahead have no turn among
// the outcomes: each is taken when needed.
class SdlTextureDecoder {
public:
    using Post = std::function<void(std::function<void()>)>;

    // Where a picture is written: the memory of its texture.
    using Place = SdlTextureSource::Memory;
    // A picture written into its place: its alpha as drawing needs to know it, or why it failed.
    // Nothing was written, and nothing failed, when the place was taken back first.
    struct Written {
        std::string error;
        SdlTextureSource::Opacity opacity;
    };
    using WrittenCall = std::function<void(Written)>;
    struct Decoded {
        std::shared_ptr<display::PixelBuffer> pixels;
        std::string error;
    };

    // The workers stop after the pictures they are decoding; outcomes not yet posted are
    // dropped. `threads` of 0 takes the default.
    explicit SdlTextureDecoder(Post post, WorkerGroup* workers = nullptr, std::size_t threads = 0);
    ~SdlTextureDecoder();

    // Pictures larger than `limit` fail, and a PNG picture before it is decoded. Set before the
    // first picture is asked.
    void setLimit(const PictureLimit& limit) { limit_ = limit; }

    void decode(std::string bytes, display::GpuDisplay::DecodeCall done);
    // A decoding whose outcome is taken, not posted; a picture dropped by the decoder's end
    // leaves the future broken.
    std::future<Decoded> decodeAhead(std::string bytes);
    // Writes the PNG picture in `bytes`, of `place`'s size, into `place` under its loan; `done`
    // is posted in turn.
    void decodeInto(std::string bytes, Place place, WrittenCall done);
    // As decodeInto, the outcome taken from the future instead of posted; a picture dropped by
    // the decoder's end leaves the future broken.
    std::shared_future<Written> decodeIntoAhead(std::string bytes, Place place);
    // Blocks until every picture asked so far has been posted.
    void waitIdle();
    // Drops the pictures not started and waits for those being decoded: nothing is written any
    // more, nothing more is posted.
    void stop();

    // Decodes on the calling thread: the pixels, or null with `error` set. A PNG picture beyond
    // `limit` is refused from its header, a picture of another kind once decoded.
    static std::shared_ptr<display::PixelBuffer>
    decodeNow(const std::string& bytes, std::string& error, const PictureLimit& limit = {});
    // Whether pictures can be written into places of `format`.
    static bool canWrite(std::uint32_t format);
    // The size of the PNG picture in `bytes`; false when they hold none.
    static bool pngSize(const std::string& bytes, int& width, int& height);
    // Writes on the calling thread, under the place's loan. The bytes are a file of the data
    // set: their checksums are not verified (every bound is).
    static Written writeNow(const std::string& bytes, const Place& place);
    // A few threads: enough for the pictures of a load, few enough to leave the machine's
    // other cores to the main thread and the other programs.
    static std::size_t defaultThreads();

private:
    struct Job {
        // Ranks the job among those waiting: the larger file first.
        std::size_t size = 0;
        // Runs on a worker.
        std::function<void()> run;
    };

    // writeNow, the place's loan held.
    static Written writeLent(const std::string& bytes, const Place& place);
    // A turn among the posted outcomes.
    std::uint64_t takeTicket();
    // Queues `work` on the file's bytes; its outcome goes to `done`, posted in turn.
    template <typename Work, typename Done>
    void submitInTurn(std::string bytes, Work work, Done done);
    // Queues `work` on the file's bytes; its outcome is taken from the future.
    template <typename Outcome, typename Work>
    std::future<Outcome> submitAhead(std::string bytes, Work work);
    // Queues `job` and gives it to a worker without a turn, if one is.
    void submit(Job job);
    // On a worker: runs waiting jobs, largest first, until none is left.
    void runWaiting(std::size_t worker);
    // Keeps the task of `ticket` and posts every task now due, in ticket order.
    void finish(std::uint64_t ticket, std::function<void()> task);

    Post post_;
    PictureLimit limit_;
    std::mutex mutex_;
    std::deque<Job> waiting_;
    std::map<std::uint64_t, std::function<void()>> finished_;
    std::uint64_t nextTicket_ = 0;
    std::uint64_t nextToPost_ = 0;
    // Per worker, whether it has a turn running or queued, which will look for waiting jobs
    // before it ends.
    std::vector<bool> hasTurn_;
    std::vector<std::unique_ptr<SerialWorker>> workers_; // last: they stop before the rest goes
};

} // namespace platform
