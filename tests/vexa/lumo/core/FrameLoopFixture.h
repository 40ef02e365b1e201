#pragma once

#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A test runtime whose stage feeds a fresh event hub, on statics cleared before and after, with a
// count of the frames stepped so that handlers can note at which delivery they ran.
class FrameLoopFixture : public ::testing::Test {
protected:
    FrameLoopFixture() { LuEvent::defineGlobalEventDefault(DynValue(runtime.stage())); }

    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            runtime.stepFrame();
        }
    }

    // A call that notes the number of the delivery it runs in.
    DynValue noteFrame(std::vector<int>& frames) {
        return DynValue(makeFunction([this, &frames]() { frames.push_back(frame); }));
    }
    // A call that notes `name` in `order`.
    static DynValue noteName(std::vector<std::string>& order, std::string name) {
        return DynValue(makeFunction([&order, name]() { order.push_back(name); }));
    }

    TestRuntime runtime;
    StaticsScope statics;
    int frame = 0;
};
