#pragma once

#include "platform/RandomSource.h"
#include "platform/SeededRandom.h"

#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

// Seeded random numbers, or the values the test chose, in order, while some are left; counts
// the numbers drawn. Its streams are seeded as the real source's are, and give first the
// values the test chose for their name.
class TestRandom : public platform::RandomSource {
public:
    explicit TestRandom(std::uint64_t seed) : TestRandom(seed, std::make_shared<Scripts>(), "") {}

    double next() override {
        ++draws_;
        std::deque<double>& scripted = (*scripts_)[name_];
        if (!scripted.empty()) {
            const double value = scripted.front();
            scripted.pop_front();
            return value;
        }
        return std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
    }

    std::unique_ptr<platform::RandomSource> stream(std::string_view name) const override {
        return std::unique_ptr<TestRandom>(
            new TestRandom(platform::SeededRandom::streamSeed(seed_, name), scripts_,
                           name_ + "/" + std::string(name)));
    }

    void setValues(const std::vector<double>& values) { script(name_, values); }
    // The values the stream `name` of this source gives first, whether it is made already or
    // not yet.
    void setStreamValues(std::string_view name, const std::vector<double>& values) {
        script(name_ + "/" + std::string(name), values);
    }

    int draws() const { return draws_; }

private:
    // The values still to give, by source: "" for the first, "/name" for its stream `name`.
    using Scripts = std::map<std::string, std::deque<double>>;

    TestRandom(std::uint64_t seed, std::shared_ptr<Scripts> scripts, std::string name)
        : seed_(seed), generator_(seed), scripts_(std::move(scripts)), name_(std::move(name)) {}

    void script(const std::string& name, const std::vector<double>& values) {
        (*scripts_)[name].assign(values.begin(), values.end());
    }

    std::uint64_t seed_;
    int draws_ = 0;
    std::mt19937_64 generator_;
    std::shared_ptr<Scripts> scripts_;
    std::string name_;
};
