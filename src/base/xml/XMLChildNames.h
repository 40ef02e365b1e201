#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The keys of an element's children in its bag: a name met once is its own key, a repeated
// name is followed by its running number among the siblings, counted from 1 in document order
// (`item1`, `item2`, ...). Every child is counted first, then given its key in document order.
// Most elements have a few distinct names, searched in turn; past that many a hash map takes
// over, so that any number of distinct names stays fast. The names must outlive the counter.
class XMLChildNames {
public:
    void count(std::string_view name) { ++(*this)[name].total; }

    std::string keyFor(std::string_view name) {
        Count& found = (*this)[name];
        std::string key(name);
        if (found.total > 1) {
            key += std::to_string(++found.met);
        }
        return key;
    }

private:
    struct Count {
        int total = 0;
        int met = 0;
    };

    Count& operator[](std::string_view name) {
        if (many_.empty()) {
            for (auto& [known, found] : few_) {
                if (known == name) {
                    return found;
                }
            }
            if (few_.size() < FEW) {
                return few_.emplace_back(name, Count{}).second;
            }
            many_.insert(few_.begin(), few_.end());
        }
        return many_[name];
    }

    static constexpr std::size_t FEW = 16;
    std::vector<std::pair<std::string_view, Count>> few_;
    std::unordered_map<std::string_view, Count> many_;
};

// The keys the conversion itself writes, an element's attributes and its text, which a file
// should not use for its own names.
constexpr std::string_view ATTRIBUTES_KEY = "param";
constexpr std::string_view TEXT_KEY = "contain";
inline bool isReservedBagKey(std::string_view name) {
    return name == ATTRIBUTES_KEY || name == TEXT_KEY;
}
