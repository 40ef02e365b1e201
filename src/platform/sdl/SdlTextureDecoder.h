#pragma once

#include "display/GpuDisplay.h"
#include "platform/SerialWorker.h"

#include <functional>
#include <string>

namespace platform {

// Decodes picture files (through SDL_image) on a serial worker that joins `workers`, one at a
// time in the order asked; each outcome is handed to `post`, which must be safe to call from any
// thread and run the task on the main thread.
class SdlTextureDecoder {
public:
    using Post = std::function<void(std::function<void()>)>;

    // The worker stops after the picture it is decoding; outcomes not yet posted are dropped.
    explicit SdlTextureDecoder(Post post, WorkerGroup* workers = nullptr);

    void decode(std::string bytes, display::GpuDisplay::DecodeCall done);
    // Blocks until every picture asked so far has been posted.
    void waitIdle();

    // Decodes on the calling thread: the pixels, or null with `error` set.
    static std::shared_ptr<display::PixelBuffer> decodeNow(const std::string& bytes,
                                                           std::string& error);

private:
    Post post_;
    SerialWorker worker_; // last: it stops before post_ goes
};

} // namespace platform
