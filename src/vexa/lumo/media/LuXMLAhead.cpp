#include "vexa/lumo/media/LuXMLAhead.h"

#include "platform/Runtime.h"
#include "base/object/StaticReset.h"
#include "vexa/lumo/media/LuFileRead.h"
#include "base/xml/LuXMLDocument.h"

#include <future>
#include <map>

namespace {

const StaticReset::Registration forgetsWhatWasReadAhead(&LuXMLAhead::reset);

using Parsed = std::shared_future<std::shared_ptr<LuXMLDocument>>;

struct Ahead {
    bool taken = false;                      // a load came for it: what comes later is dropped
    std::shared_ptr<const std::string> text; // once read
    Parsed parsed;
};

std::map<std::string, std::shared_ptr<Ahead>, std::less<>>& waiting() {
    static std::map<std::string, std::shared_ptr<Ahead>, std::less<>> aheads;
    return aheads;
}

// Starts the parse of what `ahead` read, on the runtime's background.
void parse(Ahead& ahead, std::string text) {
    ahead.text = std::make_shared<const std::string>(std::move(text));
    auto promise = std::make_shared<std::promise<std::shared_ptr<LuXMLDocument>>>();
    ahead.parsed = promise->get_future().share();
    platform::runtime().background().run(
        [promise, text = ahead.text] { promise->set_value(LuXMLDocument::parse(*text)); });
}

} // namespace

void LuXMLAhead::start(const std::string& path) {
    if (waiting().contains(path)) {
        return;
    }
    auto ahead = std::make_shared<Ahead>();
    waiting().emplace(path, ahead);
    // A file that cannot be read is left to the load's own read, which reports it.
    LuFileRead::read(
        path, [](double) {},
        [ahead](std::string text) {
            if (!ahead->taken) {
                parse(*ahead, std::move(text));
            }
        },
        [] {});
}

std::optional<std::shared_ptr<LuXMLDocument>> LuXMLAhead::take(const std::string& path,
                                                               std::string_view text) {
    auto found = waiting().find(path);
    if (found == waiting().end()) {
        return std::nullopt;
    }
    const std::shared_ptr<Ahead> ahead = std::move(found->second);
    waiting().erase(found);
    ahead->taken = true;
    if (!ahead->text || *ahead->text != text) {
        return std::nullopt;
    }
    try {
        return ahead->parsed.get();
    } catch (const std::future_error&) {
        return std::nullopt; // the background went before it parsed
    }
}

void LuXMLAhead::reset() {
    waiting().clear();
}
