#include "support/TestRuntime.h"

#include "platform/DataPath.h"

#include <algorithm>
#include <fstream>
#include <iterator>

TestRuntime::TestRuntime(platform::DeviceInfo device, unsigned seed)
    : device_(std::move(device)),
      stage_(std::make_shared<platform::Stage>(device_.screenWidth, device_.screenHeight, 60)),
      audio_([this](const std::function<void()>& delivery) { deliver(delivery); },
             [this](const std::string& path) { return fileContents(path); }),
      web_([this](std::function<void()> task) { post(std::move(task)); }),
      dialogs_([this](std::function<void()> task) { post(std::move(task)); },
               [this](std::string_view line) { log(line); },
               [this](const std::string& address) { return web_.openAddress(address); }),
      network_([this](std::function<void()> task) { post(std::move(task)); },
               [this](std::string_view line) { log(line); }),
      generator_(seed) {
    platform::setRuntime(this);
}

TestRuntime::~TestRuntime() {
    platform::setRuntime(nullptr);
}

void TestRuntime::readTextFile(const std::string& path, platform::FileReadCalls calls) {
    reads_.push_back({path, std::move(calls)});
}

double TestRuntime::random() {
    if (!scriptedRandom_.empty()) {
        double value = scriptedRandom_.front();
        scriptedRandom_.pop_front();
        return value;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
}

void TestRuntime::setRandomValues(std::vector<double> values) {
    scriptedRandom_.assign(values.begin(), values.end());
}

void TestRuntime::log(std::string_view line) {
    log_.emplace_back(line);
}

void TestRuntime::post(std::function<void()> task) {
    posted_.push_back(std::move(task));
}

void TestRuntime::addFile(const std::string& path, std::string contents) {
    files_[path] = std::move(contents);
}

std::vector<std::string> TestRuntime::pendingReads() const {
    std::vector<std::string> paths;
    for (const PendingRead& read : reads_) {
        paths.push_back(read.path);
    }
    return paths;
}

bool TestRuntime::releaseRead(const std::string& path) {
    auto found = std::find_if(reads_.begin(), reads_.end(),
                              [&](const PendingRead& read) { return read.path == path; });
    if (found == reads_.end()) {
        return false;
    }
    PendingRead read = std::move(*found);
    reads_.erase(found);
    std::optional<std::string> contents = fileContents(read.path);
    if (!contents) {
        if (read.calls.error) {
            deliver([&] { read.calls.error("cannot read " + read.path); });
        }
        return true;
    }
    const std::size_t size = contents->size();
    if (read.calls.progress) {
        deliver([&] { read.calls.progress(size, size); });
    }
    if (read.calls.complete) {
        deliver([&] { read.calls.complete(*contents); });
    }
    return true;
}

std::optional<std::string> TestRuntime::fileContents(const std::string& path) const {
    auto file = files_.find(std::string(platform::withoutQuery(path)));
    if (file != files_.end()) {
        return file->second;
    }
    if (dataRoot_.empty()) {
        return std::nullopt;
    }
    const std::optional<std::string> onDisk = platform::resolveDataPath(dataRoot_, path);
    if (!onDisk) {
        return std::nullopt;
    }
    std::ifstream stream(*onDisk, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

void TestRuntime::releaseAllReads() {
    while (!reads_.empty() || !audio_.pendingLoads().empty()) {
        if (!reads_.empty()) {
            releaseRead(reads_.front().path);
        } else {
            audio_.releaseAllLoads();
        }
    }
}

void TestRuntime::runPosted() {
    while (!posted_.empty()) {
        std::function<void()> task = std::move(posted_.front());
        posted_.pop_front();
        deliver(task);
    }
}

void TestRuntime::stepFrame() {
    nowMs_ += 1000.0 / stage_->frameRate();
    runPosted();
    deliver([this] { stage_->deliverFrame(); });
    if (draw_) {
        deliver([this] { draw_(false); });
    }
}

void TestRuntime::stepFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        stepFrame();
    }
}

void TestRuntime::press(double x, double y) {
    deliver([&] { stage_->deliverPointer("mouseDown", x, y); });
}

void TestRuntime::release(double x, double y) {
    deliver([&] { stage_->deliverPointer("mouseUp", x, y); });
}

void TestRuntime::move(double x, double y) {
    deliver([&] { stage_->deliverPointer("mouseMove", x, y); });
}

void TestRuntime::key(std::string_view name) {
    deliver([&] { stage_->deliverKey(name); });
}

void TestRuntime::deactivate() {
    deliver([this] { stage_->deliverActivation(false); });
}

void TestRuntime::activate() {
    deliver([this] { stage_->deliverActivation(true); });
}

bool TestRuntime::logContains(std::string_view fragment) const {
    return std::any_of(log_.begin(), log_.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    });
}
