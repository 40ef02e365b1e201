#pragma once

#include <string>
#include <utility>

// What a text group says about itself.
class LuTextGroupInfo {
public:
    explicit LuTextGroupInfo(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};
