#pragma once

#include "display/GpuDisplay.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// Decodes picture files (through SDL_image) on a worker thread, one at a time in the order
// asked; each outcome is handed to `post`, which must be safe to call from any thread and run
// the task on the main thread.
class SdlTextureDecoder {
public:
    using Post = std::function<void(std::function<void()>)>;

    explicit SdlTextureDecoder(Post post);
    // Stops the worker after the picture it is decoding; outcomes not yet posted are dropped.
    ~SdlTextureDecoder();
    SdlTextureDecoder(const SdlTextureDecoder&) = delete;
    SdlTextureDecoder& operator=(const SdlTextureDecoder&) = delete;

    void decode(std::string bytes, display::GpuDisplay::DecodeCall done);
    // Blocks until every picture asked so far has been posted.
    void waitIdle();

    // Decodes on the calling thread: the pixels, or null with `error` set.
    static std::shared_ptr<display::PixelBuffer> decodeNow(const std::string& bytes,
                                                           std::string& error);

private:
    struct Job {
        std::string bytes;
        display::GpuDisplay::DecodeCall done;
    };

    void work();

    Post post_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace platform
