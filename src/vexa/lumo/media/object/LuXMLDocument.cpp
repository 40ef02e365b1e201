#include "vexa/lumo/media/object/LuXMLDocument.h"

#include <algorithm>
#include <array>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace {

// XML 1.0 forbids an attribute name twice in one element; the reader does not check it.
bool hasRepeatedAttribute(const pugi::xml_node& element) {
    // Most elements have a few attributes: their names fit on the stack.
    constexpr std::size_t ON_STACK = 16;
    std::array<std::string_view, ON_STACK> few;
    std::vector<std::string_view> many;
    std::size_t count = 0;
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute(), ++count) {
        if (count < ON_STACK) {
            few[count] = attribute.name();
        } else {
            if (many.empty()) {
                many.assign(few.begin(), few.end());
            }
            many.emplace_back(attribute.name());
        }
    }
    if (many.empty()) {
        for (std::size_t first = 0; first < count; ++first) {
            for (std::size_t second = first + 1; second < count; ++second) {
                if (few[first] == few[second]) {
                    return true;
                }
            }
        }
        return false;
    }
    std::sort(many.begin(), many.end());
    return std::adjacent_find(many.begin(), many.end()) != many.end();
}

// Walks the tree without recursion, so that any depth of nesting is safe.
bool anyElementHasRepeatedAttribute(const pugi::xml_node& top) {
    pugi::xml_node node = top;
    while (node) {
        if (node.type() == pugi::node_element && hasRepeatedAttribute(node)) {
            return true;
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != top && !node.next_sibling()) {
            node = node.parent();
        }
        if (!node || node == top) {
            break;
        }
        node = node.next_sibling();
    }
    return false;
}

} // namespace

LuXMLDocument::LuXMLDocument(Token) : tree_(std::make_unique<pugi::xml_document>()) {}

LuXMLDocument::~LuXMLDocument() = default;

std::shared_ptr<LuXMLDocument> LuXMLDocument::parse(std::string_view text) {
    auto document = std::make_shared<LuXMLDocument>(Token{});
    // The default options decode entities and character references, normalise attribute
    // values and line ends, and drop comments, processing instructions and blank texts. As a
    // fragment the top level keeps its texts, so that the one-root rule can be checked here.
    const pugi::xml_parse_result result = document->tree_->load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!result) {
        return nullptr;
    }
    int elements = 0;
    for (pugi::xml_node node : document->tree_->children()) {
        if (node.type() == pugi::node_element) {
            ++elements;
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            return nullptr;
        }
    }
    if (elements != 1 || anyElementHasRepeatedAttribute(document->tree_->document_element())) {
        return nullptr;
    }
    return document;
}

LuXMLElement LuXMLDocument::root() const {
    return LuXMLElement(std::static_pointer_cast<const LuXMLDocument>(shared_from_this()),
                        tree_->document_element().internal_object());
}

std::string LuXMLDocument::toText() const {
    struct TextWriter : pugi::xml_writer {
        std::string text;
        void write(const void* data, std::size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } writer;
    tree_->save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.text;
}

std::string LuXMLDocument::textOf(const DynValue& value) {
    if (value.isText()) {
        return value.textValue();
    }
    const auto document = value.as<LuXMLDocument>();
    return document ? document->toText() : std::string();
}
