#include "vexa/lumo/media/object/LuXMLBagReader.h"

#include "base/xml/LuXMLReader.h"
#include "base/xml/XMLChildNames.h"
#include "base/xml/XMLSpace.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class BagBuilder final : public LuXMLReader::Handler {
public:
    BagBuilder(LuString::TextConversion convertText, bool smooth)
        : convertText_(convertText), smooth_(smooth) {}

    bool needsDocument() const { return needsDocument_; }
    bool tooDeep() const { return tooDeep_; }
    DynValue takeBag() { return std::move(root_); }

    bool startElement(const char* nameText, const char** attributes) override {
        const std::string_view name(nameText);
        Open element{pending_.size(), {}};
        if (open_.size() >= static_cast<std::size_t>(LuString::MAX_XML_DEPTH)) {
            tooDeep_ = true;
            return false;
        }
        if (isReservedBagKey(name) ||
            (*attributes && !attributesInto(element.attributes, attributes))) {
            needsDocument_ = true;
            return false;
        }
        // The text so far belongs to the parent, which now has a child: it is no leaf.
        text_.clear();
        runStart_ = 0;
        open_.push_back(std::move(element));
        pending_.push_back({std::string(name), {}});
        return true;
    }

    void endElement() override {
        endRun();
        Open element = std::move(open_.back());
        open_.pop_back();
        DynValue bag = smooth_ ? smoothedBag(element) : rawBag(element);
        pending_.resize(element.self + 1);
        text_.clear();
        runStart_ = 0;
        if (open_.empty()) {
            root_ = std::move(bag);
        } else {
            pending_.back().bag = std::move(bag);
        }
    }

    void characters(std::string_view text) override { text_ += text; }

    // A run of white space only is dropped, as the document drops it.
    void endRun() override {
        if (isXMLBlank(std::string_view(text_).substr(runStart_))) {
            text_.resize(runStart_);
        }
        runStart_ = text_.size();
    }

private:
    // An element being read: where its entry stands among the pending ones (its children follow
    // it), and its attributes, already converted.
    struct Open {
        std::size_t self;
        DynValue attributes;
    };
    // An element read to its end, or open, waiting for its parent's end to get its key.
    struct Pending {
        std::string name;
        DynValue bag;
    };

    DynValue stored(std::string_view text) const {
        return convertText_ ? convertText_(text) : DynValue(text);
    }

    // The attributes as a bag, without the absent values "Smooth" leaves out; false for a
    // reserved name.
    bool attributesInto(DynValue& into, const char** attributes) const {
        std::size_t count = 0;
        for (const char** at = attributes; *at; at += 2) {
            ++count;
        }
        into = DynValue::bag();
        PropertyBag& bag = into.asBag();
        bag.reserve(count);
        for (const char** at = attributes; *at; at += 2) {
            const std::string_view name(at[0]);
            if (isReservedBagKey(name)) {
                return false;
            }
            DynValue value = stored(at[1]);
            if (!smooth_ || !value.isNullish()) {
                // The reader refuses an element that repeats an attribute: each name is new.
                bag.addAbsent(name, std::move(value));
            }
        }
        return true;
    }

    // The root keeps no text of its own, even without children.
    bool isLeaf(const Open& element) const {
        return !open_.empty() && pending_.size() == element.self + 1;
    }

    // Puts the element's children into `bag` under their keys; a later child of the same key
    // replaces an earlier one.
    void addChildren(const Open& element, PropertyBag& bag) {
        XMLChildNames names;
        for (std::size_t at = element.self + 1; at < pending_.size(); ++at) {
            names.count(pending_[at].name);
        }
        bag.reserve(bag.size() + pending_.size() - element.self - 1);
        for (std::size_t at = element.self + 1; at < pending_.size(); ++at) {
            bag.set(names.keyFor(pending_[at].name), std::move(pending_[at].bag));
        }
    }

    DynValue rawBag(Open& element) {
        DynValue bag = DynValue::bag();
        PropertyBag& entries = bag.asBag();
        if (isLeaf(element)) {
            entries.reserve(element.attributes.isBag() ? 2 : 1);
            entries.addAbsent("contain", stored(trimmedOfXMLSpace(text_)));
            if (element.attributes.isBag()) {
                entries.addAbsent("param", std::move(element.attributes));
            }
        } else {
            if (element.attributes.isBag()) {
                entries.addAbsent("param", std::move(element.attributes));
            }
            addChildren(element, entries);
        }
        return bag;
    }

    // "Smooth" of the raw bag: the children (already smoothed) and a leaf's text when it is not
    // blank, then the attributes, which win over an entry of the same name.
    DynValue smoothedBag(Open& element) {
        DynValue bag;
        if (!isLeaf(element)) {
            bag = DynValue::bag();
            addChildren(element, bag.asBag());
        } else if (DynValue contain = stored(trimmedOfXMLSpace(text_));
                   contain.truthy() && !isXMLBlank(contain.text())) {
            bag = DynValue::bag();
            bag.asBag().addAbsent("contain", std::move(contain));
        }
        if (!element.attributes.isBag()) {
            return bag.isBag() ? bag : DynValue::bag();
        }
        // The usual leaf is made of attributes only: their bag is the element's.
        if (!bag.isBag() || bag.asBag().empty()) {
            return std::move(element.attributes);
        }
        for (auto& [name, value] : element.attributes.asBag()) {
            bag.asBag().set(name, std::move(value));
        }
        return bag;
    }

    LuString::TextConversion convertText_;
    bool smooth_;
    bool needsDocument_ = false;
    bool tooDeep_ = false;
    std::vector<Open> open_;
    std::vector<Pending> pending_;
    // The text of the innermost open element, and where its current run began.
    std::string text_;
    std::size_t runStart_ = 0;
    DynValue root_;
};

} // namespace

LuXMLBagReader::Result LuXMLBagReader::read(std::string_view text,
                                            LuString::TextConversion convertText, bool smooth,
                                            std::string* problem) {
    BagBuilder builder(convertText, smooth);
    if (LuXMLReader::read(text, builder, problem)) {
        return {Outcome::Bag, builder.takeBag()};
    }
    if (builder.tooDeep()) {
        return {Outcome::TooDeep, {}};
    }
    return {builder.needsDocument() ? Outcome::NeedsDocument : Outcome::NotXML, {}};
}
