#pragma once

#include <string>
#include <utility>

// What a sound group says about itself.
class LuSoundGroupInfo {
public:
    explicit LuSoundGroupInfo(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};
