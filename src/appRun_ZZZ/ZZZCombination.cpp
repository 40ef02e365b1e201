/*
 * Keeps the shown entries, the rolling and held flags of their slots, and the way back to earlier
 * combinations. Starting a roll only sets a flag and remembers what is shown; draw() is what picks
 * a new entry, and rollEnded() makes the slot idle again. goBack() and bringBack() instead set the
 * entries at once through show(), which marks the changed slots as rolling, and both refuse while
 * a slot rolls.
 */
#include "appRun_ZZZ/ZZZCombination.h"

#include "vexa/lumo/core/LuArray.h"

#include <algorithm>
#include <unordered_set>

namespace {

std::string trimmed(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(BLANKS);
    // Text made only of blanks, or none at all, gives an empty string; blanks inside are kept, so
    // " a b " becomes "a b".
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(BLANKS) - first + 1));
}

} // namespace

ZZZCombination::ZZZCombination(std::unique_ptr<platform::RandomSource> random)
    : random_(std::move(random)) {
    entries_.fill(std::string(PLACEHOLDER));
}

void ZZZCombination::setLists(std::array<List, 3> lists) {
    for (Slot slot : SLOTS) {
        List& list = lists_[slot];
        list.clear();
        std::unordered_set<std::string> seen;
        for (const std::string& entry : lists[slot]) {
            std::string text = trimmed(entry);
            // Entries are compared after trimming, so "a" and " a" count as one. An empty entry
            // can stay in the list once; draw() passes over it.
            if (seen.insert(text).second) {
                list.push_back(std::move(text));
            }
        }
    }
}

void ZZZCombination::restore(const Entries& entries, bool hasMedia) {
    for (Slot slot : SLOTS) {
        std::string text = trimmed(entries[slot]);
        entries_[slot] = text.empty() ? std::string(PLACEHOLDER) : std::move(text);
    }
    hasMedia_ = hasMedia;
}

ZZZCombination::Draw ZZZCombination::draw(Slot slot) {
    const List& list = lists_[slot];
    if (list.empty()) {
        return Draw::EMPTY_LIST;
    }
    const auto accepted = [this, slot](const std::string& pick) {
        if (pick.empty() || pick == entries_[slot]) {
            return false;
        }
        // The two words always differ; the media is not compared with them.
        return slot == MEDIA || pick != entries_[slot == WORD1 ? WORD2 : WORD1];
    };
    // The bound ends the loop on a list that can never satisfy the rule, such as one whose single
    // entry is already shown. Refused picks count towards it.
    for (int pick = 0; pick < MAX_PICKS; ++pick) {
        const std::string& entry = list[LuArray::getRandomIndex(list.size(), *random_)];
        if (accepted(entry)) {
            entries_[slot] = entry;
            return Draw::CHANGED;
        }
    }
    return Draw::NO_OTHER_ENTRY;
}

// A hidden media slot counts as held here, because rollAll() would skip it anyway.
bool ZZZCombination::holdsEverything() const {
    return held_[WORD1] && held_[WORD2] && (held_[MEDIA] || !hasMedia_);
}

std::vector<ZZZCombination::Slot> ZZZCombination::rollAll() {
    std::vector<Slot> started;
    for (Slot slot : SLOTS) {
        if (rolling_[slot] || held_[slot] || (slot == MEDIA && !hasMedia_)) {
            continue;
        }
        // Remembered once, before the first slot starts, so a roll of all three slots is a single
        // step back. When no slot can start, the history stays untouched.
        if (started.empty()) {
            rememberShown();
        }
        rolling_[slot] = true;
        started.push_back(slot);
    }
    return started;
}

bool ZZZCombination::roll(Slot slot) {
    if (rolling_[slot] || held_[slot]) {
        return false;
    }
    rememberShown();
    rolling_[slot] = true;
    return true;
}

void ZZZCombination::rollEnded(Slot slot) {
    rolling_[slot] = false;
}

bool ZZZCombination::anyRolling() const {
    return std::find(rolling_.begin(), rolling_.end(), true) != rolling_.end();
}

std::vector<ZZZCombination::Slot> ZZZCombination::goBack() {
    // Checked before takeNewest(), which removes what it returns: a call during a roll must not
    // use up a step of the history.
    if (anyRolling()) {
        return {};
    }
    const std::optional<Entries> previous = history_.takeNewest();
    return previous ? show(*previous) : std::vector<Slot>{};
}

std::vector<ZZZCombination::Slot> ZZZCombination::bringBack(const Entries& entries) {
    if (anyRolling() || entries == entries_) {
        return {};
    }
    // goBack() leaves this out: if it remembered the combination it is leaving, going back twice
    // would return to where it began.
    rememberShown();
    return show(entries);
}

std::vector<ZZZCombination::Slot> ZZZCombination::show(const Entries& entries) {
    std::vector<Slot> changed;
    for (Slot slot : SLOTS) {
        if (entries[slot] == entries_[slot]) {
            continue;
        }
        entries_[slot] = entries[slot];
        // A hidden media slot changes its entry without rolling. The callers have made sure that
        // no slot rolls, so this assignment cuts no roll short.
        rolling_[slot] = slot != MEDIA || hasMedia_;
        changed.push_back(slot);
    }
    return changed;
}

void ZZZCombination::rememberShown() {
    // A single placeholder is enough to keep the combination out, even in a media slot that is
    // hidden.
    if (std::find(entries_.begin(), entries_.end(), PLACEHOLDER) == entries_.end()) {
        history_.remember(entries_, hasMedia_);
    }
}
