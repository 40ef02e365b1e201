#pragma once

#include "base/object/FrameworkObject.h"
#include "display/DisplayHost.h"
#include "display/DisplayReport.h"
#include "display/GpuDisplay.h"
#include "display/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace display {

// Loads picture files into textures held by name, through `host`, which outlives it. Files are
// queued, then the queue is loaded: each file is read and decoded into a texture away from the
// main thread (as far as the backend can: see GpuDisplay::decodeTexture); progress goes to one call
// as the ratio of files tried, with exactly one report of 1 once every file was tried. A file that
// cannot be read or decoded is reported and gives an empty texture. When the drawing context is
// lost, the files of the textures still held are decoded again. A file can be read ahead of the
// load that will ask for it: its outcome waits, unseen, until that load takes it. A file queued
// to decode on first use is only read by the load: its texture has the size its header declares
// and is decoded, or reported as broken, when its pixels are first asked for.
class TextureService : public FrameworkObject {
public:
    using ProgressCall = std::function<void(double ratio)>;

    explicit TextureService(DisplayHost& host, ReportCall report = {});
    ~TextureService() override;

    std::string_view kindName() const override { return "TextureService"; }

    void enqueue(std::string path, std::string name, bool decodesOnFirstUse = false);
    std::size_t queueLength() const { return queue_.size(); }
    // Starts loading what is queued and empties the queue; returns at once. An empty queue
    // reports 1 later, as a full one does.
    void loadQueue(ProgressCall progress);

    // Starts reading and decoding `path` now, for the next load that asks for it, which then
    // receives the outcome as if it had read the file itself: a file that cannot be read or
    // decoded is reported then, not now. Nothing happens for a path already read ahead.
    void readAhead(const std::string& path);

    // The texture of `name`, or null when there is none (not loaded, or removed).
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    std::vector<std::string> getNames() const;
    // Forgets the texture of `name` and frees its pixels.
    void removeTexture(std::string_view name);
    // Removes every texture.
    void purge();

    // Whether a lost drawing context gives the textures their pixels again (on by default).
    void setRestoresLostTextures(bool restores) { restoresLostTextures_ = restores; }

private:
    struct Entry {
        std::string path;
        std::string name;
        bool decodesOnFirstUse = false;
    };
    struct Held {
        std::shared_ptr<Texture> texture;
        std::string path;
    };
    using Outcome = GpuDisplay::TextureCall;
    // A file read ahead: once read, its decoding or why it could not be read, kept until a
    // load takes it; or the load waiting for the read.
    struct Ahead {
        bool read = false;
        std::string readError;
        std::shared_ptr<TextureDecode> decode;
        Outcome taker;
    };
    struct Batch {
        std::size_t total = 0;
        std::size_t tried = 0;
        ProgressCall progress;
    };

    // Reads `path` and decodes it into a texture, or takes what was read ahead of it; `done`
    // gets the texture, or null after a report, on the main thread.
    void readTexture(const std::string& path,
                     std::function<void(std::shared_ptr<TextureSource>)> done);
    // The outcome of reading and decoding `path`: a report when it failed, then `done`, unless
    // the service is gone.
    Outcome outcomeFor(const std::string& path,
                       std::function<void(std::shared_ptr<TextureSource>)> done);
    // Reads the file of `entry` and gives it a texture decoded on first use; a file whose header
    // does not tell its size is decoded now.
    void readDeferred(const std::shared_ptr<Batch>& batch, const Entry& entry);
    // Decodes `bytes` when called, on the main thread, reporting a failure.
    Texture::SourceMaker decodeWhenAsked(const std::string& path, std::string bytes);
    // Reads `path` and hands its bytes to `decode`, or why it could not be read to `failed`.
    void readFile(const std::string& path, std::function<void(std::string bytes)> decode,
                  std::function<void(std::string why)> failed);
    void reportUnloaded(const std::string& path, const std::string& why) const;
    void finish(const std::shared_ptr<Batch>& batch, const Entry& entry,
                std::shared_ptr<Texture> texture);
    void restoreAll();
    // Decodes the file of `held` again into its texture.
    void restore(const Held& held);

    DisplayHost& host_;
    GpuDisplay& gpu_;
    ReportCall report_;
    std::vector<Entry> queue_;
    std::map<std::string, Held, std::less<>> textures_;
    std::map<std::string, std::shared_ptr<Ahead>, std::less<>> ahead_;
    GpuDisplay::ContextLostId contextLostId_;
    bool restoresLostTextures_ = true;
    // Outcomes of reads and decodes hold it weakly, and so know whether the service is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace display
