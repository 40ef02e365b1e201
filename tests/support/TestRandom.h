#pragma once

#include "platform/RandomSource.h"

#include <deque>
#include <random>
#include <vector>

// Seeded random numbers, or the values the test chose, in order, while some are left; counts
// the numbers drawn.
class TestRandom : public platform::RandomSource {
public:
    explicit TestRandom(unsigned seed) : generator_(seed) {}

    double next() override {
        ++draws_;
        if (!scripted_.empty()) {
            const double value = scripted_.front();
            scripted_.pop_front();
            return value;
        }
        return std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
    }

    void setValues(const std::vector<double>& values) {
        scripted_.assign(values.begin(), values.end());
    }

    int draws() const { return draws_; }

private:
    int draws_ = 0;
    std::mt19937_64 generator_;
    std::deque<double> scripted_;
};
