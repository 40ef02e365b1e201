#pragma once

#include "platform/Clipboard.h"

#include <string>
#include <vector>

// Records every text put on the clipboard.
class TestClipboard : public platform::Clipboard {
public:
    void setText(const std::string& text) override { texts_.push_back(text); }

    // The texts copied, oldest first.
    const std::vector<std::string>& texts() const { return texts_; }

private:
    std::vector<std::string> texts_;
};
