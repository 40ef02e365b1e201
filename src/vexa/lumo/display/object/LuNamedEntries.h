#pragma once

#include "base/object/DynValue.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Entries by name that remember the order in which their names first came. A cleared entry
// keeps its name with no value, and counts as not set.
template <class T> class LuNamedEntries {
public:
    // The value under `name`, an unset value when there is none.
    const T& get(std::string_view name) const {
        auto found = index_.find(std::string(name));
        return found == index_.end() ? unset() : entries_[found->second].second;
    }
    bool isSet(std::string_view name) const { return holds(get(name)); }

    void set(const std::string& name, T value) {
        auto [found, added] = index_.try_emplace(name, entries_.size());
        if (added) {
            entries_.emplace_back(name, std::move(value));
        } else {
            entries_[found->second].second = std::move(value);
        }
    }
    void clear(std::string_view name) {
        auto found = index_.find(std::string(name));
        if (found != index_.end()) {
            entries_[found->second].second = T();
        }
    }

    // The names whose value is set, in the order they first came.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& [name, value] : entries_) {
            if (holds(value)) {
                result.push_back(name);
            }
        }
        return result;
    }
    // Calls `visit(name, value)` for each set entry, in order.
    template <class F> void forEachSet(F visit) const {
        for (const auto& [name, value] : entries_) {
            if (holds(value)) {
                visit(name, value);
            }
        }
    }

private:
    static bool holds(const T& value) {
        if constexpr (std::is_same_v<T, DynValue>) {
            return !value.isNullish();
        } else {
            return static_cast<bool>(value);
        }
    }
    static const T& unset() {
        static const T none{};
        return none;
    }

    std::vector<std::pair<std::string, T>> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};
