/*
 * Sends diagnostic text to a log, a function, an on-screen object or a list of these, and names
 * the kinds of dynamic values. The tracing methods end in LuMisc::t, which picks one destination
 * and passes it to traceTo; that dispatches on the destination's kind and calls itself for lists.
 * tError builds its lines once, then traces them, tells the listener and returns them. The counter
 * and the listener are file-level state, cleared together on a reset.
 */
#include "vexa/lumo/core/LuMisc.h"

#include "platform/Runtime.h"
#include "vexa/lumo/core/LuCore.h"
#include "vexa/lumo/core/LuNumber.h"
#include "base/object/FrameworkObject.h"
#include "base/object/FunctionValue.h"
#include "base/object/ParamBag.h"
#include "base/object/StaticReset.h"
#include "base/object/WalkPath.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// tError also compares lines with this text to keep rules out of what the listener gets, so a
// caller's own line equal to it is left out there too.
const std::string RULE(61, '-');
// The kinds of object a trace can be written into besides the debug log.
constexpr std::string_view TEXT_FIELD_KIND = "TextField";
constexpr std::string_view CONSOLE_KIND = "ConsolePost";
constexpr std::string_view CLEAN_FIELD = "*clean*";

double traceCounter = 0;

LuMisc::ReportListener reportListener;
const StaticReset::Registration forgetsTheReportListener([] {
    reportListener = {};
    traceCounter = 0;
});

std::string repeated(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

std::string joined(const std::vector<std::string>& lines, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += lines[i];
    }
    return text;
}

// Appends to an on-screen field, then drops its oldest lines while its text is taller than it.
void traceToField(FrameworkObject& field, const DynValue& value) {
    if (value.isText() && value.textValue() == CLEAN_FIELD) {
        field.setProperty("text", "");
        return;
    }
    // The carriage return goes in front even when the field is empty, so the text then starts with
    // an empty line, which is the first to go on overflow: "\rA\rB" becomes "A\rB", then "B".
    std::string text = field.getProperty("text").text() + "\r" + value.text();
    field.setProperty("text", text);
    // Both heights are read again after each cut, because the field's text has just changed. A
    // height that reads as NaN makes the comparison false and ends the loop.
    while (field.getProperty("textHeight").toNumber() > field.getProperty("height").toNumber()) {
        const std::size_t lineEnd = text.find('\r');
        if (lineEnd == std::string::npos) {
            break; // a single line taller than the field stays
        }
        text.erase(0, lineEnd + 1);
        field.setProperty("text", text);
    }
}

void traceTo(const DynValue& destination, const DynValue& value, WalkPath& path) {
    switch (destination.kind()) {
    case DynKind::Text:
        platform::runtime().debugLog().write(value.text());
        break;
    case DynKind::Function:
        destination.functionRef()->call({value});
        break;
    case DynKind::List:
        // A list that holds itself is written to once per element, not forever.
        if (path.holds(destination)) {
            break;
        }
        path.enter(destination);
        // Walks a copy, since a function among the elements may change the list while it is being
        // written to.
        for (const DynValue& element : dyn::List(destination.asList())) {
            traceTo(element, value, path);
        }
        // Leaving keeps only the enclosing lists on the path, so a list that stands twice side by
        // side is written to both times.
        path.leave();
        break;
    case DynKind::Object: {
        FrameworkObject& object = *destination.objectRef();
        if (object.kindName() == TEXT_FIELD_KIND) {
            traceToField(object, value);
        } else if (object.kindName() == CONSOLE_KIND) {
            if (dyn::FunctionRef trace = object.operation("trace")) {
                trace->call({value});
            }
        }
        break;
    }
    default:
        break; // no other kind of destination is written to
    }
}

// The kind of an entry as tKeys writes it: an absent one as "null".
std::string kindForTree(const DynValue& value) {
    return value.isNullish() ? "null" : LuMisc::typeOf(value);
}

// Writes a heading for the entry, then its value one level deeper. At shift 0 an entry "a" holding
// 1 gives "a ( Number ) : ", then a tab and "1". Deeper headings are indented with hyphens for
// bags and lists, with tabs for other values.
void traceTreeEntry(const std::string& key, const DynValue& value, int maxIteration, int shift) {
    const bool nested = value.isBag() || value.isList();
    LuMisc::t(repeated(nested ? "----" : "\t", shift) + key + " ( " + kindForTree(value) + " ) : ");
    LuMisc::tKeys(value, maxIteration - 1, shift + 1);
}

} // namespace

void LuMisc::t(const DynValue& text, bool trigger, const DynValue& force) {
    if (LuCore::triggerTraceSilence || !trigger) {
        return;
    }
    // The choice goes by truthiness, not by whether the destination can be written to: a `force`
    // of true wins here, and traceTo then writes nothing instead of falling back to the log.
    const DynValue destination = force.truthy()                      ? force
                                 : LuCore::valueTraceEffect.truthy() ? LuCore::valueTraceEffect
                                                                     : DynValue("");
    WalkPath path;
    traceTo(destination, text, path);
}

// The counter moves on even when t writes nothing because of the silence flag. tn(5) followed by
// tn() traces 5 and 6 and leaves 7; since -1 means no new start, counting cannot be restarted at
// -1.
void LuMisc::tn(double first) {
    if (first != -1) {
        traceCounter = first;
    }
    t(traceCounter);
    traceCounter += 1;
}

void LuMisc::td() {
    t(LuNumber::getRandom(0, 10000));
}

std::string LuMisc::tr(bool getter) {
    if (getter) {
        return RULE;
    }
    t(RULE);
    return {};
}

std::string LuMisc::tList(const DynValue& list) {
    if (!list.isList()) {
        t(list);
        return {};
    }
    for (const DynValue& element : dyn::List(list.asList())) {
        t(element);
    }
    return {};
}

std::string LuMisc::tError(std::string_view textClass, std::string_view textFunction,
                           const DynValue& text, bool display) {
    // Silence also keeps the report from the listener, not just from the trace.
    if (LuCore::triggerTraceSilence) {
        return {};
    }
    std::vector<std::string> lines;
    if (LuCore::triggerTraceExplain) {
        lines.push_back(RULE);
        lines.push_back("Erreur dans la fonction " + std::string(textFunction) + "() de " +
                        std::string(textClass));
    }
    if (text.isList()) {
        for (const DynValue& element : text.asList()) {
            lines.push_back(element.text());
        }
    } else {
        lines.push_back(text.text());
    }
    if (LuCore::triggerTraceExplain) {
        lines.push_back(RULE);
    }
    if (display) {
        if (LuCore::triggerTraceExplain) {
            for (const std::string& line : lines) {
                t(line);
            }
        } else {
            t(joined(lines, " "));
        }
    }
    if (reportListener) {
        // A copy: the listener may replace itself.
        const ReportListener listener = reportListener;
        std::vector<std::string> said;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(said),
                     [](const std::string& line) { return line != RULE; });
        listener(textClass, joined(said, "\n"));
    }
    return joined(lines, "\r");
}

void LuMisc::setReportListener(ReportListener listener) {
    reportListener = std::move(listener);
}

std::string LuMisc::tNote(std::string_view textClass, const DynValue& text) {
    // Checked here as well as in t, because t could only suppress the trace, not the returned
    // text.
    if (LuCore::triggerTraceSilence) {
        return {};
    }
    std::string note = std::string(textClass) + " : " + text.text();
    t(note);
    return note;
}

// Each level down lowers `maxIteration` by one, and below 0 a bag or list is written as one text
// like a plain value, which also ends the walk through a bag that holds itself. With 0, the top
// entries are listed but not opened. An empty bag or list writes nothing.
void LuMisc::tKeys(const DynValue& object, int maxIteration, int shift) {
    if (maxIteration >= 0 && object.isBag()) {
        // A copy, so a destination that changes the bag cannot break the walk.
        const PropertyBag entries = object.asBag();
        for (const auto& [key, value] : entries) {
            traceTreeEntry(key, value, maxIteration, shift);
        }
    } else if (maxIteration >= 0 && object.isList()) {
        const dyn::List elements = object.asList();
        for (std::size_t index = 0; index < elements.size(); ++index) {
            traceTreeEntry(std::to_string(index), elements[index], maxIteration, shift);
        }
    } else {
        t(repeated("\t", shift) + object.text());
    }
}

void LuMisc::traceKey(const DynValue& list) {
    if (!list.isBag()) {
        return;
    }
    const PropertyBag entries = list.asBag();
    for (const auto& [key, value] : entries) {
        t(key + " : " + value.text());
    }
}

std::string LuMisc::typeOf(const DynValue& value) {
    switch (value.kind()) {
    case DynKind::Undefined:
    case DynKind::Null:
        return {};
    case DynKind::Boolean:
        return "Boolean";
    case DynKind::Number:
        return "Number";
    case DynKind::Text:
        return "String";
    case DynKind::List:
        return "Array";
    case DynKind::Bag:
        return "Object";
    case DynKind::Function:
        return "Function";
    case DynKind::Object:
        return std::string(value.objectRef()->kindName());
    }
    return {};
}

bool LuMisc::isTypeOf(const DynValue& value, const DynValue& state) {
    // An absent value has no kind: it matches no name, only an absent state.
    auto matches = [&](const DynValue& name) {
        if (value.isNullish()) {
            return name.isNullish();
        }
        return name.isText() && name.textValue() == typeOf(value);
    };
    // One match is enough, so 5 against the names "String" and "Number" is true. An empty list
    // matches nothing, not even an absent value.
    if (state.isList()) {
        for (const DynValue& name : state.asList()) {
            if (matches(name)) {
                return true;
            }
        }
        return false;
    }
    return matches(state);
}

DynValue LuMisc::getDefault(const DynValue& value, const DynValue& valueDefault) {
    // Only null and undefined are replaced; 0, false and the empty text are kept as given.
    return value.isNullish() ? valueDefault : value;
}

bool LuMisc::checkTargetOrError(const DynValue& target, std::string_view textClass,
                                std::string_view textFunction) {
    if (holdParamBag(target)) {
        return true;
    }
    tError(textClass, textFunction,
           DynValue::list({"Cette fonction ne peut fonctionner qu'avec une target capable de",
                           "supporter des incrustations dynamiques d'objets.",
                           "Ce qui n'est pas compatible avec " + target.text()}));
    return false;
}

bool LuMisc::getRandomBoolean(double ratio) {
    // The draw is never below 0 and stays under 100, so a ratio of 0 never gives true and a ratio
    // of 100 always does.
    return LuNumber::getRandom(0, 100) < ratio;
}

bool LuMisc::getAverageBoolean(const dyn::List& values) {
    std::size_t truthyCount = 0;
    for (const DynValue& value : values) {
        if (value.truthy()) {
            ++truthyCount;
        }
    }
    // Three values need 2 truthy ones, four need 2 and five need 3; for none the need is 0, which
    // 0 truthy values meet.
    const double needed = std::floor(static_cast<double>(values.size()) / 2 + 0.5);
    return static_cast<double>(truthyCount) >= needed;
}

DynValue LuMisc::blank() {
    // Made once, at the first call; later calls wrap the same function instead of making another.
    static const dyn::FunctionRef empty =
        makeVariadicFunction([](const dyn::List&) { return DynValue(); });
    return DynValue(empty);
}
