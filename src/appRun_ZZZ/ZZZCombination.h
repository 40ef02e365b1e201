#pragma once

#include "appRun_ZZZ/ZZZCombinationHistory.h"
#include "platform/RandomSource.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The combination the screen shows and the rules it changes by. Three slots, two words and a
// kind of creative work, each drawn from its list so that a slot never lands again on the
// entry it shows and the two words always differ; whether the media slot is shown; which slots
// are rolling (from the moment a roll is asked for until its new entry has arrived); and the
// combinations shown before the latest rolls, for going back. The draws take numbers from a
// stream of their own, so the entries a seed gives depend only on the draws made before.
class ZZZCombination {
public:
    enum Slot : std::size_t { WORD1, WORD2, MEDIA };
    static constexpr std::array<Slot, 3> SLOTS = {WORD1, WORD2, MEDIA};
    // An entry that has never been drawn.
    static constexpr std::string_view PLACEHOLDER = "...";
    // Picks a draw makes before it gives up on a list that cannot meet its rule.
    static constexpr int MAX_PICKS = 1000;
    using Entries = ZZZCombinationHistory::Combination;
    using List = std::vector<std::string>;

    // Every slot shows the placeholder, the media slot is shown and the lists are empty.
    explicit ZZZCombination(std::unique_ptr<platform::RandomSource> random);

    // The lists the slots draw from, in slot order. Each entry is trimmed of the blanks at its
    // ends (a list written over several lines leaves a line's indentation before its first
    // entry), and an entry that then repeats an earlier one of its list is left out.
    void setLists(std::array<List, 3> lists);
    const List& list(Slot slot) const { return lists_[slot]; }
    // The combination remembered from an earlier run: each entry trimmed, an empty one shown as
    // the placeholder. Remembered entries are not compared with the lists.
    void restore(const Entries& entries, bool hasMedia);

    const std::string& entry(Slot slot) const { return entries_[slot]; }
    const Entries& entries() const { return entries_; }
    bool hasMedia() const { return hasMedia_; }
    void toggleMedia() { hasMedia_ = !hasMedia_; }

    enum class Draw {
        CHANGED,
        // The slot keeps its entry: its list is empty...
        EMPTY_LIST,
        // ... or MAX_PICKS picks gave no entry that the rule accepts.
        NO_OTHER_ENTRY,
    };
    // Picks entries of the slot's list at random until one is not empty and differs from the
    // entry the slot shows and, for a word, from the other word; that entry is shown.
    Draw draw(Slot slot);

    // A held slot keeps its entry: roll all passes over it and a roll of it alone does
    // nothing. Holds do not change what going back, sharing or copying do.
    bool isHeld(Slot slot) const { return held_[slot]; }
    void toggleHold(Slot slot) { held_[slot] = !held_[slot]; }
    void setHeld(Slot slot, bool held) { held_[slot] = held; }
    // Whether roll all would start no slot whatever rolls: every slot it takes is held.
    bool holdsEverything() const;

    bool isRolling(Slot slot) const { return rolling_[slot]; }
    // Roll all: every idle slot that is not held starts rolling, in slot order, the media only
    // while it is shown. The slots started; before the first, the combination shown is kept for
    // going back.
    std::vector<Slot> rollAll();
    // A roll of one slot: it starts, and the combination shown is kept for going back, unless
    // the slot is rolling already or held (false).
    bool roll(Slot slot);
    // The slot's new entry has arrived: it is idle again.
    void rollEnded(Slot slot);

    // Brings back the combination shown before the latest roll; nothing while a slot rolls or
    // when none is left. The slots whose entry changed; those that show (a hidden media changes
    // unseen) roll until their entry has arrived.
    std::vector<Slot> goBack();
    // The combinations that going back can bring back.
    const ZZZCombinationHistory& history() const { return history_; }
    // Those of an earlier run, in any order; new ones get keys with `token`.
    void restoreHistory(std::vector<ZZZStoredCombination> rows, std::string token) {
        history_.restore(std::move(rows));
        history_.setKeyToken(std::move(token));
    }
    // Shows `entries` as a roll would: the combination shown is kept for going back, and the
    // slots whose entry changed, those that show, roll until it has arrived. Nothing while a
    // slot rolls. The slots whose entry changed.
    std::vector<Slot> bringBack(const Entries& entries);

private:
    // Keeps the combination shown for going back, unless a slot still shows the placeholder.
    void rememberShown();
    bool anyRolling() const;
    // Shows `entries`; the slots that changed, rolling where they show.
    std::vector<Slot> show(const Entries& entries);

    std::unique_ptr<platform::RandomSource> random_;
    std::array<List, 3> lists_;
    Entries entries_;
    bool hasMedia_ = true;
    std::array<bool, 3> rolling_ = {false, false, false};
    std::array<bool, 3> held_ = {false, false, false};
    ZZZCombinationHistory history_;
};
