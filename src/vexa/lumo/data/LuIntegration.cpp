/*
 * Turns XML indexes, read as bags, into requests for further files and entries in the image, audio
 * and text managers. loadGlobal sends the entries of an index to a loader by their type; the
 * image, audio, text, value and XML loaders meet in loadTyped, which stores the content in
 * listData before a hand-on function walks it. The hand-ons for text and raw XML request member
 * files themselves, and their replies share a counter that tells when the last one is in.
 * Callbacks can outlive the call that made them, so they hold options, targets and counters by
 * value or shared pointer.
 */
#include "vexa/lumo/data/LuIntegration.h"

#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuObject.h"
#include "base/object/OwnEntries.h"
#include "base/object/ParamBag.h"
#include "base/object/StaticReset.h"
#include "vexa/lumo/display/LuCSS.h"
#include "vexa/lumo/display/LuText.h"
#include "vexa/lumo/media/LuAudio.h"
#include "vexa/lumo/media/LuImage.h"
#include "vexa/lumo/media/LuXML.h"

#include <memory>
#include <utility>
#include <vector>

namespace {
// Exists for its constructor, which registers reset during static initialisation; nothing refers
// to the name afterwards.
const StaticReset::Registration forgetsTheData(&LuIntegration::reset);

constexpr std::string_view CLASS_NAME = "LuIntegration";

// "data/text.xml" gives "text", "a/b.c.xml" gives "b".
std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    // The folder is cut off first, so its dots do not count: "v1.2/list.xml" gives "list". Without
    // a dot, find returns npos and substr keeps the whole name.
    return last.substr(0, last.find('.'));
}

// The entries of a converted bag that stand for child elements, in a stable copy, so that
// the calls made for them cannot disturb the walk.
std::vector<std::pair<std::string, DynValue>> entriesOf(const DynValue& bag) {
    // The copy is one level deep: nested bags are shared references, so a change inside an element
    // still shows through the copied entry.
    std::vector<std::pair<std::string, DynValue>> entries;
    if (bag.isBag()) {
        for (const auto& [key, value] : bag.asBag()) {
            // These two keys are read separately, "param" by attributesOf and "contain" by
            // handOnXML, so a child element with either name is not walked.
            if (key != "param" && key != "contain") {
                entries.emplace_back(key, value);
            }
        }
    }
    return entries;
}

// Undefined for an element without attributes, and for one that is plain text, because get finds
// nothing there. Callers therefore test isBag or go through bagOrNew before using the result.
DynValue attributesOf(const DynValue& element) {
    return element.get("param");
}

// The member's path behind its group's folder; none, after a report, when it has no path.
bool memberPath(const DynValue& groupAttributes, const DynValue& memberAttributes,
                const std::string& member, const std::string& group, std::string_view askedBy,
                std::string& path) {
    const DynValue own = memberAttributes.get("path");
    if (own.isNullish()) {
        LuMisc::tError(CLASS_NAME, askedBy,
                       "L'élément «" + member + "» du groupe «" + group +
                           "» n'a pas d'attribut path.");
        return false;
    }
    const DynValue folder = groupAttributes.get("folder");
    // No separator is added: folder "img/" with path "a.png" gives "img/a.png", while folder "img"
    // would give "imga.png". When the function returns false, path keeps what it held.
    path = (folder.isNullish() ? std::string() : folder.text()) + own.text();
    return true;
}

DynValue readOptions(const DynValue& conversion, const DynValue& progress, const DynValue& error) {
    return DynValue::bag(
        {{"conversion", conversion}, {"callProgress", progress}, {"callError", error}});
}

DynValue transtype() {
    return "transtype";
}
// Used for the two lists that have no group level, value files and raw XML; the grouped lists and
// the global index ask for "transtype" alone.
DynValue transtypeAndSmooth() {
    return DynValue::list({"transtype", "Smooth"});
}

} // namespace

// The const protects the reference, not the contents: asBag gives a mutable bag even from a const
// value, which is how loadTyped and reset change it.
const DynValue& LuIntegration::listData() {
    static const DynValue data = DynValue::bag();
    return data;
}

LuIntegrationTrigger& LuIntegration::trigger() {
    static LuIntegrationTrigger switches;
    return switches;
}

void LuIntegration::loadGlobal(const std::string& path, const DynValue& param) {
    const DynValue options = bagOrNew(param);
    auto dispatch = [options](DynValue index) {
        // The index counts as complete once it has been read, so this call comes before any of the
        // files it names is requested.
        LuFunction::directCall(options.get("callDataComplete"));
        for (const auto& [entryName, entry] : entriesOf(index)) {
            const DynValue attributes = attributesOf(entry);
            // An entry without attributes or path is passed over without a report, and so is one
            // whose type matches none of the branches below.
            if (!attributes.isBag() || attributes.get("path").isNullish()) {
                continue;
            }
            const std::string type = attributes.get("type").text();
            const std::string filePath = attributes.get("path").text();
            if (type == "image") {
                loadImage(filePath, options.get("paramImage"));
            } else if (type == "audio") {
                loadAudio(filePath, options.get("paramAudio"));
            } else if (type == "text") {
                loadText(filePath, options.get("paramText"));
            } else if (type == "value") {
                loadValue(filePath, options.get("targetValue"), options.get("paramValue"));
            } else if (type == "style") {
                // Style sheets bypass loadTyped: they are stored under the entry's name rather
                // than the file name, and neither listData nor a trigger switch is involved.
                LuCSS::load(filePath, entryName, options.get("paramStyle"));
            } else if (type == "xml") {
                loadXML(filePath, options.get("targetXML"), options.get("paramXML"));
            }
        }
    };
    LuXML::load(
        path, makeFunction(dispatch),
        readOptions(transtype(), options.get("callDataProgress"), options.get("callDataError")));
}

// The shared path of the typed loaders. The switch comes as a pointer to member, so that it is
// looked up when the content arrives: turning it off between request and reply still stops the
// hand-on.
void LuIntegration::loadTyped(const std::string& path, const DynValue& param,
                              const DynValue& conversion, bool LuIntegrationTrigger::*flag,
                              HandOn handOn) {
    const DynValue options = bagOrNew(param);
    const std::string name = fileNameOf(path);
    auto complete = [name, options, flag, handOn = std::move(handOn)](DynValue content) {
        // The key drops folder and extension, so "a/menu.xml" and "b/menu.xml" share the entry
        // "menu". Storing comes before the hand-on, so a consumer or completion call can already
        // find the content here.
        listData().asBag().set(name, content);
        if (trigger().*flag) {
            handOn(content, options);
        }
        // Called with the switch off as well. It reports this file alone: member files requested
        // by the hand-on may still be on their way.
        LuFunction::directCall(options.get("callDataComplete"));
    };
    LuXML::load(
        path, makeFunction(complete),
        readOptions(conversion, options.get("callDataProgress"), options.get("callDataError")));
}

void LuIntegration::loadImage(const std::string& path, const DynValue& param) {
    loadTyped(path, param, transtype(), &LuIntegrationTrigger::image, &handOnImage);
}

void LuIntegration::loadAudio(const std::string& path, const DynValue& param) {
    loadTyped(path, param, transtype(), &LuIntegrationTrigger::audio, &handOnAudio);
}

void LuIntegration::loadText(const std::string& path, const DynValue& param) {
    loadTyped(path, param, transtype(), &LuIntegrationTrigger::text, &handOnText);
}

void LuIntegration::loadValue(const std::string& path, const DynValue& target,
                              const DynValue& param) {
    loadTyped(path, param, transtypeAndSmooth(), &LuIntegrationTrigger::value,
              [target](const DynValue& content, const DynValue&) {
                  // Without a target the content is still available from listData.
                  if (target.truthy()) {
                      LuObject::setByKey(target, content);
                  }
              });
}

void LuIntegration::loadXML(const std::string& path, const DynValue& target,
                            const DynValue& param) {
    loadTyped(path, param, transtypeAndSmooth(), &LuIntegrationTrigger::xml,
              [target](const DynValue& content, const DynValue& options) {
                  handOnXML(content, target, options);
              });
}

void LuIntegration::handOnAudio(const DynValue& list, const DynValue& options) {
    // Both calls are registered before the first sound is added, so that no load event can precede
    // them.
    LuAudio::addEventLoadComplete(options.get("callFileComplete"));
    LuAudio::addEventLoadProgress(options.get("callFileProgress"));
    for (const auto& [group, groupElement] : entriesOf(list)) {
        const DynValue groupAttributes = bagOrNew(attributesOf(groupElement));
        // The same attribute bag fills both arguments, here and for the sounds below, so the XML
        // attributes supply whatever LuAudio reads from either.
        LuAudio::addGroup(group, groupAttributes, groupAttributes);
        for (const auto& [sound, soundElement] : entriesOf(groupElement)) {
            const DynValue soundAttributes = attributesOf(soundElement);
            std::string path;
            // A sound without attributes is skipped silently; one with attributes but no path is
            // reported by memberPath. Either way the walk goes on with the next sound.
            if (soundAttributes.isBag() &&
                memberPath(groupAttributes, soundAttributes, sound, group, "loadAudio", path)) {
                LuAudio::add(sound, group, path, soundAttributes, soundAttributes);
            }
        }
    }
    // A list without sounds to wait for completes now rather than never.
    LuAudio::checkLoadComplete();
}

// The options go unused, but the parameter has to stay for the function to fit HandOn.
void LuIntegration::handOnImage(const DynValue& list, const DynValue&) {
    for (const auto& [group, groupElement] : entriesOf(list)) {
        const DynValue groupAttributes = bagOrNew(attributesOf(groupElement));
        LuImage::addGroup(group, groupAttributes);
        for (const auto& [image, imageElement] : entriesOf(groupElement)) {
            const DynValue imageAttributes = attributesOf(imageElement);
            std::string path;
            if (imageAttributes.isBag() &&
                memberPath(groupAttributes, imageAttributes, image, group, "loadImage", path)) {
                LuImage::add(image, group, path, imageAttributes);
            }
        }
    }
}

// Walks three levels: group, text, language. Groups and texts are declared in LuText straight
// away, while the strings of a language arrive later, one file per language.
void LuIntegration::handOnText(const DynValue& index, const DynValue& options) {
    // Shared between the replies, because this function has returned by the time a later one
    // counts down.
    auto pending = std::make_shared<int>(0);
    // The step keeps the completion call, not the option bag that holds the step.
    const DynValue countDown = makeFunction([pending, complete = options.get("callFileComplete")] {
        if (--*pending == 0) {
            LuFunction::directCall(complete);
        }
    });
    // This makes the option bag an owner of the step. Had the step captured the bag in turn, the
    // two would own each other through shared pointers and neither would be freed.
    options.asBag().set("loadString_complete", countDown);
    for (const auto& [groupName, groupElement] : entriesOf(index)) {
        // Named copies: lambdas below capture them, and clang 14 cannot capture a binding.
        const std::string group = groupName;
        LuText::addGroup(group);
        for (const auto& [textName, textElement] : entriesOf(groupElement)) {
            const std::string text = textName;
            LuText::add(text, group);
            // For texts the folder is an attribute of the text element, not of its group as with
            // images and sounds.
            const DynValue folder = bagOrNew(attributesOf(textElement)).get("folder");
            for (const auto& [languageName, languageElement] : entriesOf(textElement)) {
                const std::string language = languageName;
                const DynValue file = bagOrNew(attributesOf(languageElement)).get("path");
                // A language without a path is not counted, so it cannot hold up completion.
                if (file.isNullish()) {
                    continue;
                }
                // Counted before the request, so that the reply finds its own file in the total.
                // With two files outstanding, the first reply leaves 1 and the second reaches 0,
                // which makes the completion call.
                ++*pending;
                auto fill = [text, group, language, countDown](DynValue strings) {
                    if (strings.isBag() && strings.asBag().has("text")) {
                        // The strings are the attributes of the <text> node; its other contents
                        // are not passed on.
                        LuText::addString(text, group, language, attributesOf(strings.get("text")));
                    } else {
                        LuMisc::tError(CLASS_NAME, "loadText",
                                       DynValue::list({"Le fichier XML de text est mal calibré.",
                                                       "Il doit comporter un noeud <text> dans "
                                                       "sa racine."}));
                    }
                    // A file of the wrong shape counts down too; otherwise it would keep
                    // callFileComplete from being made.
                    LuFunction::directCall(countDown);
                };
                const std::string prefix = folder.isNullish() ? std::string() : folder.text();
                LuXML::load(prefix + file.text(), makeFunction(fill),
                            readOptions(transtype(), options.get("callFileProgress"),
                                        options.get("callFileError")));
            }
        }
    }
    // A text index naming no language file has nothing left to wait for.
    if (*pending == 0) {
        LuFunction::directCall(options.get("callFileComplete"));
    }
}

void LuIntegration::handOnXML(const DynValue& list, const DynValue& target,
                              const DynValue& options) {
    struct Counts {
        int read = 0;
        int total = 0;
    };
    // The replies share both numbers, and total goes on growing during the walk below.
    auto counts = std::make_shared<Counts>();
    for (const auto& [entryKey, entry] : entriesOf(list)) {
        // The path is the element's content here, not a "path" attribute as in the other lists.
        const DynValue path = entry.get("contain");
        if (path.isNullish()) {
            continue;
        }
        ++counts->total;
        const std::string key = entryKey; // captured below, which clang 14 cannot do to a binding
        auto received = [key, target, options, counts](DynValue document) {
            ++counts->read;
            // The document is stored before the calls below, so a progress or completion handler
            // can already read it from the target.
            setOwnEntry(target, key, document);
            // The factor 100.0 makes this a floating-point division: 1 of 4 files gives 25, 1 of 3
            // about 33.3. The last file reports 100 just before completion.
            LuFunction::directCall(options.get("callFileProgress"),
                                   {100.0 * counts->read / counts->total});
            if (counts->read == counts->total) {
                LuFunction::directCall(options.get("callFileComplete"));
            }
        };
        // The document comes through callXML; the second argument, which receives the converted
        // content in the other loads, is left empty.
        LuXML::load(path.text(), {}, DynValue::bag({{"callXML", makeFunction(received)}}));
    }
    // A list naming no file has nothing left to wait for.
    if (counts->total == 0) {
        LuFunction::directCall(options.get("callFileComplete"));
    }
}

void LuIntegration::reset() {
    // Emptied in place, so references and copies obtained from listData still see the current bag.
    listData().asBag().clear();
    // Back to the member defaults, which means every switch on.
    trigger() = {};
}
