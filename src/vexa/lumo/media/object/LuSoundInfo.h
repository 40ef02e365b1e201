#pragma once

#include <memory>
#include <string>
#include <utility>

class LuSoundGroup;

// What a sound says about itself: its name, group and path, fixed at creation, and the state
// of its load and plays.
class LuSoundInfo {
public:
    LuSoundInfo(std::string name, std::shared_ptr<LuSoundGroup> group, std::string path)
        : name_(std::move(name)), group_(std::move(group)), path_(std::move(path)) {}

    const std::string& name() const { return name_; }
    const std::shared_ptr<LuSoundGroup>& group() const { return group_; }
    // The path read, with the manager's prefix.
    const std::string& path() const { return path_; }
    // "extern": read from a file.
    const std::string& pathType() const { return pathType_; }

    // The share of the file loaded, in percent; the sound plays only at exactly 100.
    double load = 0;
    // The plays asked so far; channel ids are made from it.
    int numero = 0;
    // The channels now playing.
    int number = 0;

private:
    std::string name_;
    std::shared_ptr<LuSoundGroup> group_;
    std::string path_;
    std::string pathType_ = "extern";
};
