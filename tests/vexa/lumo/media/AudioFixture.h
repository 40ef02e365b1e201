#pragma once

#include "vexa/lumo/core/FrameLoopFixture.h"
#include "vexa/lumo/media/LuAudio.h"

#include <string>
#include <vector>

// The frame loop with the audio manager's fade handler, and helpers to register loaded sounds
// and to note the calls of their plays.
class AudioFixture : public FrameLoopFixture {
protected:
    AudioFixture() { LuAudio::defineGlobalLoop(); }

    // Registers `name` in `group` at the path "NAME.mp3" and completes its load.
    void addLoaded(const std::string& name, const std::string& group, const DynValue& value = {},
                   const DynValue& param = {}) {
        ASSERT_TRUE(LuAudio::add(name, group, name + ".mp3", value, param));
        ASSERT_TRUE(runtime.audio().reportLoad(name + ".mp3", 10, 10));
    }
    // Ends the runtime channel of the last play of `path` that is still playing.
    bool endLastOf(const std::string& path) {
        for (auto channel = runtime.audio().channels().rbegin();
             channel != runtime.audio().channels().rend(); ++channel) {
            if (channel->path == path && channel->playing) {
                return runtime.audio().endChannel(channel->number);
            }
        }
        return false;
    }
    int playsOf(const std::string& path) {
        int count = 0;
        for (const TestAudio::Channel& channel : runtime.audio().channels()) {
            count += channel.path == path;
        }
        return count;
    }
    // Options naming the four calls of a play, each noted in `order` as "NAME play" etc.
    DynValue notedCalls(const std::string& name, DynValue options = DynValue::bag()) {
        for (const char* call : {"Play", "Loop", "End", "Stop"}) {
            options.asBag().set(std::string("call") + call,
                                noteName(order, name + " " + std::string(call)));
        }
        return options;
    }

    std::vector<std::string> order;
};
