#pragma once

#include "display/DisplayHost.h"
#include "display/DisplayReport.h"
#include "display/GpuDisplay.h"
#include "display/Texture.h"
#include "vexa/lumo/core/object/FrameworkObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace display {

// Loads picture files into textures held by name, through `host`, which outlives it. Files are
// queued, then the queue is loaded: each file is read and decoded away from the main thread and
// made a texture on it; progress goes to one call as the ratio of files tried, with exactly one
// report of 1 once every file was tried. A file that cannot be read or decoded is reported and
// gives an empty texture. When the drawing context is lost, the files of the textures still held
// are decoded again.
class TextureService : public FrameworkObject {
public:
    using ProgressCall = std::function<void(double ratio)>;

    explicit TextureService(DisplayHost& host, ReportCall report = {});
    ~TextureService() override;

    std::string_view kindName() const override { return "TextureService"; }

    void enqueue(std::string path, std::string name);
    std::size_t queueLength() const { return queue_.size(); }
    // Starts loading what is queued and empties the queue; returns at once. An empty queue
    // reports 1 later, as a full one does.
    void loadQueue(ProgressCall progress);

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
    };
    struct Held {
        std::shared_ptr<Texture> texture;
        std::string path;
    };
    struct Batch {
        std::size_t total = 0;
        std::size_t tried = 0;
        ProgressCall progress;
    };

    // Reads and decodes `path`; `done` gets the pixels or null, on the main thread.
    void readPicture(const std::string& path,
                     std::function<void(std::shared_ptr<PixelBuffer>)> done);
    void finish(const std::shared_ptr<Batch>& batch, const Entry& entry,
                const std::shared_ptr<PixelBuffer>& pixels);
    void restoreAll();

    DisplayHost& host_;
    GpuDisplay& gpu_;
    ReportCall report_;
    std::vector<Entry> queue_;
    std::map<std::string, Held, std::less<>> textures_;
    GpuDisplay::ContextLostId contextLostId_;
    bool restoresLostTextures_ = true;
    // Outcomes of reads and decodes hold it weakly, and so know whether the service is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace display
