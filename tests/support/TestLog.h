#pragma once

#include "platform/DebugLog.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// The debug log kept as lines for the test to read.
class TestLog : public platform::DebugLog {
public:
    void write(std::string_view line) override { lines_.emplace_back(line); }

    // Lines written since the start or the last clear().
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // True when some line contains `fragment`.
    bool contains(std::string_view fragment) const {
        return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        });
    }

private:
    std::vector<std::string> lines_;
};
