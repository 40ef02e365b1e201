/*
 * Builds a flat tree from the reader's events and writes it out again as XML. parse() runs the
 * reader with a Builder, which appends names, values and texts to one buffer and links the nodes
 * by index, so growing the arrays breaks no link. Text arrives in pieces that gather in one open
 * run, which has to be ended before anything else is stored. toText() follows the same links with
 * a stack of its own.
 */
#include "base/xml/LuXMLDocument.h"

#include "base/xml/LuXMLReader.h"
#include "base/xml/XMLSpace.h"

#include <algorithm>

namespace {

void appendEscaped(std::string& out, std::string_view text, bool inAttribute) {
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += inAttribute ? "&quot;" : "\"";
            break;
        // Written as references so that reading the text again does not normalise them away.
        case '\t':
            out += inAttribute ? "&#9;" : "\t";
            break;
        case '\n':
            out += inAttribute ? "&#10;" : "\n";
            break;
        case '\r':
            // Escaped in element text too, because a parser turns a raw carriage return into a
            // line feed.
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

struct LuXMLDocument::Builder final : LuXMLReader::Handler {
    explicit Builder(LuXMLDocument& into) : document(into) {}

    LuXMLDocument& document;
    // The elements open at this point of the text, innermost last.
    std::vector<std::uint32_t> open;
    // The text node being filled, and the last child of its parent before it.
    std::uint32_t run = NONE;
    // Kept so that endRun() can unlink a blank text: siblings are linked forwards only, and the
    // node before it could not be found otherwise.
    std::uint32_t beforeRun = NONE;

    // Returns a position rather than a view, since a later append may move the buffer.
    Span store(std::string_view text) {
        const Span span{static_cast<std::uint32_t>(document.buffer_.size()),
                        static_cast<std::uint32_t>(text.size())};
        document.buffer_ += text;
        return span;
    }

    // Adds the node as the last child of the innermost open element. With none open it is the
    // root, which therefore gets index 0.
    std::uint32_t append(Node node) {
        const auto index = static_cast<std::uint32_t>(document.nodes_.size());
        document.nodes_.push_back(node);
        if (!open.empty()) {
            // Taken only after the push_back, which may move the nodes and leave an earlier
            // reference dangling.
            Node& parent = document.nodes_[open.back()];
            if (parent.lastChild == NONE) {
                parent.firstChild = index;
            } else {
                document.nodes_[parent.lastChild].nextSibling = index;
            }
            parent.lastChild = index;
        }
        return index;
    }

    // Ends the text being filled; a text of white space only is taken back.
    void endRun() override {
        if (run == NONE) {
            return;
        }
        // A copy, because the node itself may be popped below while its offset is still needed.
        const Node text = document.nodes_[run];
        if (isXMLBlank(document.view(text.content))) {
            Node& parent = document.nodes_[open.back()];
            parent.lastChild = beforeRun;
            if (beforeRun == NONE) {
                parent.firstChild = NONE;
            } else {
                document.nodes_[beforeRun].nextSibling = NONE;
            }
            // The run is still the last node and its characters the tail of the buffer, since
            // startElement() ends the run before storing anything. Cutting both ends therefore
            // removes just this text.
            document.nodes_.pop_back();
            document.buffer_.resize(text.content.offset);
        }
        run = NONE;
    }

    bool startElement(const char* name, const char** atts) override {
        // Has to come before store(): a blank run cuts the buffer back to its own start and would
        // take the new name with it.
        endRun();
        Node element;
        element.content = store(name);
        // An element's attributes are stored together in one go, so a first index and a count are
        // enough to find them.
        element.firstAttribute = static_cast<std::uint32_t>(document.attributes_.size());
        for (const char** at = atts; *at; at += 2) {
            const Span attributeName = store(at[0]);
            document.attributes_.push_back({attributeName, store(at[1])});
        }
        element.attributeCount =
            static_cast<std::uint32_t>(document.attributes_.size()) - element.firstAttribute;
        open.push_back(append(element));
        document.depth_ = std::max(document.depth_, open.size());
        return true;
    }

    void endElement() override {
        // Done while the element is still open, as endRun() looks up the text's parent in
        // open.back().
        endRun();
        open.pop_back();
    }

    void characters(std::string_view text) override {
        if (open.empty()) {
            return;
        }
        if (run == NONE) {
            // Read before append(), which makes the new text node the last child.
            beforeRun = document.nodes_[open.back()].lastChild;
            Node node;
            node.isText = true;
            node.content.offset = static_cast<std::uint32_t>(document.buffer_.size());
            run = append(node);
        }
        document.buffer_ += text;
        document.nodes_[run].content.length += static_cast<std::uint32_t>(text.size());
    }
};

std::shared_ptr<LuXMLDocument> LuXMLDocument::parse(std::string_view text, std::string* problem) {
    auto document = std::make_shared<LuXMLDocument>();
    // A longer text is refused by the reader, so no memory is set aside for it.
    if (text.size() <= LuXMLReader::MAX_TEXT_SIZE) {
        document->buffer_.reserve(text.size());
        // Only a first guess at the node count, 101 for 2400 bytes; the vector grows if there are
        // more.
        document->nodes_.reserve(text.size() / 24 + 1);
    }
    Builder builder(*document);
    // On failure the partly filled document is dropped and the caller gets null.
    return LuXMLReader::read(text, builder, problem) ? document : nullptr;
}

// The element shares ownership through shared_from_this(), so the document must already be held by
// a shared_ptr, as one from parse() is.
LuXMLElement LuXMLDocument::root() const {
    return LuXMLElement(std::static_pointer_cast<const LuXMLDocument>(shared_from_this()), 0);
}

bool LuXMLDocument::usesName(std::string_view name) const {
    const auto named = [this, name](Span span) {
        return span.length == name.size() && view(span) == name;
    };
    return std::any_of(attributes_.begin(), attributes_.end(),
                       [&named](const Attribute& attribute) { return named(attribute.name); }) ||
           std::any_of(nodes_.begin(), nodes_.end(),
                       [&named](const Node& node) { return !node.isText && named(node.content); });
}

std::string LuXMLDocument::toText() const {
    std::string out;
    out.reserve(buffer_.size() * 2);
    // Written without recursion, so that any depth of nesting is safe: each entry is a node
    // to open, or (closing) an element whose end tag is due.
    struct Step {
        std::uint32_t node;
        bool closing;
    };
    std::vector<Step> pending{{0, false}};
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        const Node& node = nodes_[step.node];
        if (node.isText) {
            appendEscaped(out, view(node.content), false);
            continue;
        }
        if (step.closing) {
            out += "</";
            out += view(node.content);
            out += '>';
            continue;
        }
        out += '<';
        out += view(node.content);
        for (std::uint32_t at = node.firstAttribute; at < node.firstAttribute + node.attributeCount;
             ++at) {
            out += ' ';
            out += view(attributes_[at].name);
            out += "=\"";
            appendEscaped(out, view(attributes_[at].value), true);
            out += '"';
        }
        if (node.firstChild == NONE) {
            out += "/>";
            continue;
        }
        out += '>';
        // Pushed beneath the children, so the end tag is written once they and all they contain
        // are done.
        pending.push_back({step.node, true});
        const std::size_t firstOfChildren = pending.size();
        for (std::uint32_t child = node.firstChild; child != NONE;
             child = nodes_[child].nextSibling) {
            pending.push_back({child, false});
        }
        // The stack pops from its end, so the children are reversed to come out in document order.
        // For an element a holding b and then c, the stack becomes: close a, c, b.
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstOfChildren), pending.end());
    }
    return out;
}

std::string LuXMLDocument::textOf(const DynValue& value) {
    if (value.isText()) {
        return value.textValue();
    }
    // A value that is not such a document gives null here, and so the empty text.
    const auto document = value.as<LuXMLDocument>();
    return document ? document->toText() : std::string();
}
