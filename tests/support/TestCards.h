#pragma once

#include "platform/Cards.h"
#include "platform/MainThread.h"

#include <optional>
#include <string>
#include <vector>

// Records the pictures of every card kept, each given a name of its own in a folder of none, or
// answers as a folder that cannot be written does; the outcome is posted to the main thread.
class TestCards : public platform::Cards {
public:
    static constexpr const char* FOLDER = "/cards";

    explicit TestCards(platform::MainThread& mainThread) : mainThread_(mainThread) {}

    bool offered() const override { return offered_; }
    void save(display::PixelBuffer pixels, Done done) override {
        platform::CardOutcome outcome;
        outcome.folder = FOLDER;
        if (failure_) {
            outcome.error = *failure_;
        } else {
            saved_.push_back(std::move(pixels));
            outcome.written = true;
            outcome.path = std::string(FOLDER) + "/card-" + std::to_string(saved_.size()) + ".png";
        }
        mainThread_.post([done = std::move(done), outcome] { done(outcome); });
    }

    // The pictures kept, oldest first.
    const std::vector<display::PixelBuffer>& saved() const { return saved_; }
    // From now on nothing is kept, for `why`; none: kept again.
    void setFailure(std::optional<std::string> why) { failure_ = std::move(why); }
    void setOffered(bool offered) { offered_ = offered; }

private:
    platform::MainThread& mainThread_;
    std::vector<display::PixelBuffer> saved_;
    std::optional<std::string> failure_;
    bool offered_ = true;
};
