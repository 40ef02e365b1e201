/*
 * Turns XML text, read from a file or already in memory, into a property bag and hands it to a
 * callback. A load resolves the path, reads the file and passes its text to the completion step,
 * which converts it and reports any failure itself. Without callXML the bag is normally built
 * straight from the text; otherwise a document is parsed, or taken from the reads made ahead, and
 * the bag comes from its tree. The path prefix is shared static state, so it must be set before a
 * load or read ahead starts.
 */
#include "vexa/lumo/media/LuXML.h"

#include "base/object/ParamBag.h"
#include "base/object/StaticReset.h"
#include "base/xml/LuXMLDocument.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuString.h"
#include "vexa/lumo/media/LuFileRead.h"
#include "vexa/lumo/media/LuXMLAhead.h"
#include "vexa/lumo/media/object/LuXMLBagReader.h"

#include <array>
#include <optional>
#include <utility>

namespace {
const StaticReset::Registration forgetsThePathPrefix(&LuXML::reset);

constexpr std::string_view CLASS_NAME = "LuXML";

// `apply` takes its bag by value so that a caller can hand over its only reference, which lets a
// conversion reuse the content instead of copying it.
struct Conversion {
    std::string_view operation;
    DynValue (*apply)(DynValue);
};

} // namespace

void LuXML::load(const std::string& path, const DynValue& call, const DynValue& param) {
    const DynValue options = bagOrNew(param);
    const std::string fullPath = LuFileRead::getPath(pathInit + path, options.get("cache"));
    // The callbacks capture copies of the path, options and call, because the read may answer
    // after this function has returned.
    LuFileRead::read(
        fullPath,
        [options](double percent) {
            LuFunction::directCall(options.get("callProgress"), {percent});
        },
        [call, fullPath, options](const std::string& text) {
            loadCompleteXML(text, call, fullPath, options);
        },
        [fullPath, options] {
            LuMisc::tError(CLASS_NAME, "load",
                           "Impossible de charger le XML au lien : " + fullPath);
            LuFunction::directCall(options.get("callError"));
        });
}

void LuXML::readAhead(const std::string& path) {
    LuXMLAhead::start(pathInit + path);
}

void LuXML::loadCompleteXML(std::string_view xml, const DynValue& call, const std::string& path,
                            const DynValue& param) {
    const DynValue options = bagOrNew(param);
    DynValue bag;
    std::string problem;
    try {
        bag = convertedBag(xml, path, options, call.truthy(), problem);
    } catch (const Failure&) {
        bag = {};
    }
    // Malformed XML, excessive nesting and a thrown Failure all end here as a value that is no
    // bag. Neither `call` nor callError runs in that case.
    if (!bag.isBag()) {
        LuMisc::tError(
            CLASS_NAME, "loadCompleteXML",
            DynValue::list(
                {"Le fichier XML au lien « " + path + " » a bien été chargé correctement",
                 "mais il n'a pas été possible de le convertir. Il se peut que "
                 "l'écriture de ce XML comporte une erreur"}));
        // Where the parser stopped, and why, for whoever mends the file.
        if (!problem.empty()) {
            LuMisc::tNote(CLASS_NAME, path + " : " + problem);
        }
        return;
    }
    // Outside the guard: a failure of the final call is the called function's own.
    LuFunction::directCall(call, {bag});
}

DynValue LuXML::convertedBag(std::string_view xml, const std::string& path, const DynValue& options,
                             bool bagIsTaken, std::string& problem) {
    const ConversionNames conversions = conversionNames(options);
    // The leading "transtype" (and "Smooth" after it) are made as the bag is built: each text
    // is stored once, each element's bag made once.
    const LuString::TextConversion convertText =
        conversions.typedAtOnce ? &applyTranstype_conversion : nullptr;
    if (!options.get("callXML").truthy()) {
        // Nobody reads the document: the bag is built straight from the text.
        LuXMLBagReader::Result read =
            LuXMLBagReader::read(xml, convertText, conversions.smoothedAtOnce, &problem);
        switch (read.outcome) {
        case LuXMLBagReader::Outcome::Bag: {
            // Conversions made during the reading must not run twice. With "transtype" then
            // "Smooth", `done` is 2 and the loop starts at the third name; with "Smooth" alone it
            // is 1.
            const std::size_t done =
                (conversions.typedAtOnce ? 1 : 0) + (conversions.smoothedAtOnce ? 1 : 0);
            return applyConversions(std::move(read.bag), conversions.names, done);
        }
        case LuXMLBagReader::Outcome::NotXML:
            return {};
        case LuXMLBagReader::Outcome::TooDeep:
            // Reported where the reading stopped: the rest is never read, let alone parsed.
            problem.clear();
            return LuString::reportXMLTooDeep();
        case LuXMLBagReader::Outcome::NeedsDocument:
            // Leaves the switch, not the method: the text goes on to the document parse below,
            // which gives its own account of any problem.
            problem.clear();
            break;
        }
    }
    std::optional<std::shared_ptr<LuXMLDocument>> parsedAhead = LuXMLAhead::take(path, xml);
    // A text that failed to parse ahead is parsed again for the parser's account.
    std::shared_ptr<LuXMLDocument> document =
        parsedAhead && *parsedAhead ? std::move(*parsedAhead) : LuXMLDocument::parse(xml, &problem);
    if (!document) {
        return {};
    }
    DynValue bag = bagIsTaken || conversionMayReport(*document, conversions)
                       ? LuString::changeXMLToObject(document->root(), convertText)
                       : DynValue::bag(); // stands for a bag nobody takes
    // A conversion that gave no bag stops here, before callXML is called.
    if (!bag.isBag()) {
        return bag;
    }
    LuFunction::directCall(options.get("callXML"), {DynValue(document)});
    // The tree is let go before the conversions: only callXML may keep it.
    document.reset();
    // On this path only "transtype" was made while building, so a leading "Smooth" is still to be
    // applied.
    return applyConversions(std::move(bag), conversions.names, conversions.typedAtOnce ? 1 : 0);
}

bool LuXML::conversionMayReport(const LuXMLDocument& document, const ConversionNames& conversions) {
    // Any name counts, even a known one: an unknown name is reported, and the outcome of a known
    // one depends on the bag it walks.
    const bool converts = conversions.names.isList() && !conversions.names.asList().empty();
    return converts || document.depth() > static_cast<std::size_t>(LuString::MAX_XML_DEPTH) ||
           document.usesName("param") || document.usesName("contain");
}

LuXML::ConversionNames LuXML::conversionNames(const DynValue& options) {
    DynValue names = options.get("conversion");
    if (!names.truthy()) {
        return {};
    }
    if (!names.isList()) {
        names = DynValue::list({names});
        options.asBag().set("conversion", names);
    }
    const dyn::List& list = names.asList();
    auto isAt = [&list](std::size_t at, std::string_view name) {
        return at < list.size() && LuString::setNameCase(list[at].text()) == name;
    };
    const bool typedAtOnce = isAt(0, "Transtype");
    // "Smooth" is looked for at index 1 after a leading "transtype", otherwise at index 0. For
    // "Smooth" then "transtype", only the smoothing is made at once and the other follows in its
    // turn.
    return {names, typedAtOnce, isAt(typedAtOnce ? 1 : 0, "Smooth")};
}

DynValue LuXML::applyConversions(DynValue bag, const DynValue& names, std::size_t done) {
    static constexpr std::array<Conversion, 2> CONVERSIONS{
        Conversion{"applyTranstype", [](DynValue bag) { return applyTranstype(bag); }},
        Conversion{"applySmooth", &LuXML::applySmoothTaking}};

    if (!names.isList()) {
        return bag;
    }
    // The loop walks its own copy, so `name` stays valid even if the options' list changes
    // meanwhile.
    const dyn::List ordered = names.asList();
    for (std::size_t at = done; at < ordered.size(); ++at) {
        const DynValue& name = ordered[at];
        const std::string operation = "apply" + LuString::setNameCase(name.text());
        const Conversion* found = nullptr;
        for (const Conversion& conversion : CONVERSIONS) {
            if (conversion.operation == operation) {
                found = &conversion;
            }
        }
        if (found) {
            // Moving matters: smoothing reuses the bag's content only when its use count is 1, and
            // a copy kept here would force it to copy. An unknown name leaves the bag as it was
            // for the next conversion.
            bag = found->apply(std::move(bag));
        } else {
            LuMisc::tError(CLASS_NAME, "load",
                           "La conversion « " + name.text() + " » n'existe pas.");
        }
    }
    return bag;
}

void LuXML::reset() {
    // Reads already started keep the full path they were given.
    pathInit.clear();
}
