#pragma once

#include "platform/DialogRecorder.h"
#include "platform/MessageBoxDialogs.h"

#include <string>
#include <vector>

// The test runtime's alerts and rating prompts: recorded, and answered when the test says,
// each answer a delivery of its own (run by the next frame or runPosted()). The rating prompt
// is a three-button dialog whose first button opens the store page.
class TestDialogs : public platform::MessageBoxDialogs {
public:
    TestDialogs(platform::DialogRecorder::Post post, platform::DialogRecorder::Log log,
                OpenAddress openAddress)
        : MessageBoxDialogs(std::move(openAddress)), log_(log), recorder_(std::move(post), log) {}

    bool rateSupported() const override { return rateSupported_; }
    void setRateSupported(bool supported) { rateSupported_ = supported; }

    // Every dialog shown, in order.
    const std::vector<platform::DialogRecord>& shown() const { return recorder_.shown(); }
    std::size_t waitingCount() const { return recorder_.waitingCount(); }
    // The oldest dialog waiting (or the next one shown) gets button `index`.
    bool answer(int index) { return recorder_.answer(index); }

protected:
    void showBox(const std::string& title, const std::string& message,
                 const std::vector<std::string>& buttons, int, AlertChoice choice) override {
        recorder_.show({title, message, buttons}, std::move(choice));
    }
    void report(const std::string& line) override { log_(line); }

private:
    platform::DialogRecorder::Log log_;
    platform::DialogRecorder recorder_;
    bool rateSupported_ = true;
};
