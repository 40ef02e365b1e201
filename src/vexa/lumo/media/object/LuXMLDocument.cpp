/*
 * Turns XML text into a flat tree and back. Expat's callbacks fill one shared text buffer, a node
 * list and an attribute list; nodes refer to each other by index and to their text by offset and
 * length. Elements come out in document order, and text made of white space alone leaves no node.
 * The writer walks the same links to produce the text again, so comments, processing instructions
 * and section marks are not reproduced.
 */
#include "vexa/lumo/media/object/LuXMLDocument.h"

#include <algorithm>
#include <climits>
#include <expat.h>

namespace {

bool isXMLSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// An empty text counts as blank too.
bool isBlank(std::string_view text) {
    for (char c : text) {
        if (!isXMLSpace(c)) {
            return false;
        }
    }
    return true;
}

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
        // A raw carriage return is turned into a line feed by any XML reader, even in element
        // text, so it needs the reference in both places; tab and line feed need it only in
        // attributes.
        case '\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

// The parse state handed to each expat callback. The text run being filled is always the last
// node, and its characters are the tail of the buffer; endRun and characters both rely on this.
struct LuXMLDocument::Builder {
    LuXMLDocument& document;
    XML_Parser parser;
    // The elements open at this point of the text, innermost last.
    std::vector<std::uint32_t> open;
    // The text node being filled, and the last child of its parent before it.
    std::uint32_t run = NONE;
    std::uint32_t beforeRun = NONE;
    bool skippedEntity = false;

    // Hands back a position rather than a view, because the buffer may move when it grows.
    Span store(std::string_view text) {
        const Span span{static_cast<std::uint32_t>(document.buffer_.size()),
                        static_cast<std::uint32_t>(text.size())};
        document.buffer_ += text;
        return span;
    }

    // Links the node as the last child of the innermost open element. For a root with two
    // children, the nodes are 0, 1 and 2: the root's firstChild is 1, node 1's nextSibling is 2
    // and the root's lastChild is 2. The parent is looked up after the push, which may move the
    // nodes.
    std::uint32_t append(Node node) {
        const auto index = static_cast<std::uint32_t>(document.nodes_.size());
        document.nodes_.push_back(node);
        if (!open.empty()) {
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
    void endRun() {
        if (run == NONE) {
            return;
        }
        // A copy, since its offset is still needed after the node is popped.
        const Node text = document.nodes_[run];
        if (isBlank(document.view(text.content))) {
            Node& parent = document.nodes_[open.back()];
            // The links must go before the node does, or the parent would point at an index that
            // the next node takes.
            parent.lastChild = beforeRun;
            if (beforeRun == NONE) {
                parent.firstChild = NONE;
            } else {
                document.nodes_[beforeRun].nextSibling = NONE;
            }
            document.nodes_.pop_back();
            document.buffer_.resize(text.content.offset);
        }
        run = NONE;
    }

    static void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** atts) {
        auto& self = *static_cast<Builder*>(data);
        // Must come before the name is stored: taking back a blank run cuts the buffer at the
        // run's start, which would cut off the name as well.
        self.endRun();
        Node element;
        element.content = self.store(name);
        element.firstAttribute = static_cast<std::uint32_t>(self.document.attributes_.size());
        // Expat passes names and values alternately, closed by a null: id="7" arrives as "id",
        // "7", null.
        for (const XML_Char** at = atts; *at; at += 2) {
            const Span attributeName = self.store(at[0]);
            self.document.attributes_.push_back({attributeName, self.store(at[1])});
        }
        element.attributeCount =
            static_cast<std::uint32_t>(self.document.attributes_.size()) - element.firstAttribute;
        // The element is appended before it is opened, so that it links to its parent and not to
        // itself.
        self.open.push_back(self.append(element));
    }

    static void XMLCALL endElement(void* data, const XML_Char*) {
        auto& self = *static_cast<Builder*>(data);
        self.endRun();
        self.open.pop_back();
    }

    static void XMLCALL characters(void* data, const XML_Char* text, int length) {
        auto& self = *static_cast<Builder*>(data);
        if (self.open.empty()) {
            return;
        }
        // Expat may deliver one text in several pieces. The first piece makes the node and later
        // ones lengthen it, so "a&amp;b" ends as a single node of length 3. The parent's last
        // child is noted first because append overwrites it.
        if (self.run == NONE) {
            self.beforeRun = self.document.nodes_[self.open.back()].lastChild;
            Node node;
            node.isText = true;
            node.content.offset = static_cast<std::uint32_t>(self.document.buffer_.size());
            self.run = self.append(node);
        }
        self.document.buffer_.append(text, static_cast<std::size_t>(length));
        self.document.nodes_[self.run].content.length += static_cast<std::uint32_t>(length);
    }

    // Comments, processing instructions and section bounds end the text before them.
    static void XMLCALL boundary(void* data) { static_cast<Builder*>(data)->endRun(); }
    static void XMLCALL comment(void* data, const XML_Char*) { boundary(data); }
    static void XMLCALL instruction(void* data, const XML_Char*, const XML_Char*) {
        boundary(data);
    }

    // An entity that the parser could not read (declared outside the document) would leave a
    // hole in the text: the document is refused.
    static void XMLCALL skipped(void* data, const XML_Char*, int) {
        auto& self = *static_cast<Builder*>(data);
        self.skippedEntity = true;
        XML_StopParser(self.parser, XML_FALSE);
    }
};

// Gives null on failure and then fills `problem` when one is given; on success `problem` is left
// untouched.
std::shared_ptr<LuXMLDocument> LuXMLDocument::parse(std::string_view text, std::string* problem) {
    auto report = [problem](std::string account) {
        if (problem) {
            *problem = std::move(account);
        }
        return nullptr;
    };
    // Positions in the tree are 32 bits wide, and the parser takes an int length.
    if (text.size() > INT_MAX / 2) {
        return report("the text is too long");
    }
    auto document = std::make_shared<LuXMLDocument>();
    document->buffer_.reserve(text.size());
    // Only a starting guess of one node per 24 bytes, so 2400 bytes reserve 101; the list grows
    // past it when needed.
    document->nodes_.reserve(text.size() / 24 + 1);
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) {
        return report("no memory for the parser");
    }
    Builder builder{*document, parser, {}, NONE, NONE, false};
    XML_SetUserData(parser, &builder);
    XML_SetElementHandler(parser, &Builder::startElement, &Builder::endElement);
    XML_SetCharacterDataHandler(parser, &Builder::characters);
    XML_SetCommentHandler(parser, &Builder::comment);
    XML_SetProcessingInstructionHandler(parser, &Builder::instruction);
    XML_SetCdataSectionHandler(parser, &Builder::boundary, &Builder::boundary);
    XML_SetSkippedEntityHandler(parser, &Builder::skipped);
    const bool parsed =
        XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
    std::string account;
    // Tested first because stopping the parser also makes the parse fail, with an error that would
    // not name the entity. The account is built before the parser is freed, as line and error code
    // are read from it.
    if (builder.skippedEntity) {
        account = "an entity declared outside the document cannot be read";
    } else if (!parsed) {
        account = "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
                  XML_ErrorString(XML_GetErrorCode(parser));
    }
    XML_ParserFree(parser);
    if (!parsed || builder.skippedEntity || document->nodes_.empty()) {
        return report(account.empty() ? "no root element" : account);
    }
    return document;
}

// Node 0 is the root, since its start tag is the first thing appended. The document must be owned
// by a shared_ptr, as parse makes it, or shared_from_this throws.
LuXMLElement LuXMLDocument::root() const {
    return LuXMLElement(std::static_pointer_cast<const LuXMLDocument>(shared_from_this()), 0);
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
    // Starts from node 0, so the document must already hold a parsed tree.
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
        // An element without children is written in the short form, so <a></a> comes back as <a/>.
        if (node.firstChild == NONE) {
            out += "/>";
            continue;
        }
        out += '>';
        // The end tag goes under the children on the stack, so it is written after all of them and
        // their descendants.
        pending.push_back({step.node, true});
        const std::size_t firstOfChildren = pending.size();
        for (std::uint32_t child = node.firstChild; child != NONE;
             child = nodes_[child].nextSibling) {
            pending.push_back({child, false});
        }
        // The stack gives back its last entry first, so the children are reversed. For
        // <a><b/>t</a> it holds the end of a, then t, then b, and b is written first.
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstOfChildren), pending.end());
    }
    return out;
}

// A text value is returned as it is and a document is written out; any other value gives an empty
// string.
std::string LuXMLDocument::textOf(const DynValue& value) {
    if (value.isText()) {
        return value.textValue();
    }
    const auto document = value.as<LuXMLDocument>();
    return document ? document->toText() : std::string();
}
