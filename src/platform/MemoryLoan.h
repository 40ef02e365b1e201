#pragma once

#include <condition_variable>
#include <mutex>

namespace platform {

// Memory of the main thread lent to a writer on another thread: the writer writes only between
// begin and end, and the owner, taking the memory back, waits for a writing under way and stops
// any to come.
class MemoryLoan {
public:
    // The writer: false when the memory was taken back before the writing could begin.
    bool beginWriting() {
        std::lock_guard lock(mutex_);
        if (state_ == State::takenBack) {
            return false;
        }
        state_ = State::writing;
        return true;
    }
    void endWriting() {
        {
            std::lock_guard lock(mutex_);
            state_ = State::takenBack;
        }
        ended_.notify_all();
    }

    // The owner: once this returns, nothing writes the memory any more.
    void takeBack() {
        std::unique_lock lock(mutex_);
        ended_.wait(lock, [this] { return state_ != State::writing; });
        state_ = State::takenBack;
    }

private:
    enum class State { lent, writing, takenBack };

    std::mutex mutex_;
    std::condition_variable ended_;
    State state_ = State::lent;
};

} // namespace platform
