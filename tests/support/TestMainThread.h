#pragma once

#include "platform/MainThread.h"

#include <deque>
#include <functional>

// Posted tasks wait until the test runtime runs them.
class TestMainThread : public platform::MainThread {
public:
    using Deliver = std::function<void(const std::function<void()>& delivery)>;

    void post(std::function<void()> task) override { posted_.push_back(std::move(task)); }

    // Runs the posted tasks through `deliver`, those posted meanwhile too, oldest first.
    void runAll(const Deliver& deliver) {
        while (!posted_.empty()) {
            std::function<void()> task = std::move(posted_.front());
            posted_.pop_front();
            deliver(task);
        }
    }

private:
    std::deque<std::function<void()>> posted_;
};
