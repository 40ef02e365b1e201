#pragma once

#include "platform/Cards.h"

#include <optional>
#include <string>
#include <vector>

// Records the pictures of every card kept, each given a name of its own in a folder of none, or
// answers as a folder that cannot be written does.
class TestCards : public platform::Cards {
public:
    static constexpr const char* FOLDER = "/cards";

    bool offered() const override { return offered_; }
    platform::CardOutcome save(const display::PixelBuffer& pixels) override {
        platform::CardOutcome outcome;
        outcome.folder = FOLDER;
        if (failure_) {
            outcome.error = *failure_;
            return outcome;
        }
        saved_.push_back(pixels);
        outcome.written = true;
        outcome.path = std::string(FOLDER) + "/card-" + std::to_string(saved_.size()) + ".png";
        return outcome;
    }

    // The pictures kept, oldest first.
    const std::vector<display::PixelBuffer>& saved() const { return saved_; }
    // From now on nothing is kept, for `why`; none: kept again.
    void setFailure(std::optional<std::string> why) { failure_ = std::move(why); }
    void setOffered(bool offered) { offered_ = offered; }

private:
    std::vector<display::PixelBuffer> saved_;
    std::optional<std::string> failure_;
    bool offered_ = true;
};
