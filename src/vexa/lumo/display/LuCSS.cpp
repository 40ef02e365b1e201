/*
 * Keeps named styles, each a set of classes with their properties, and puts them on text fields. A
 * style comes from a sheet (load, parseStyleSheet, add), from a bag given by the caller, or from
 * the format of an existing field; apply then copies its classes into a field's styleSheet.
 * applyText is independent of the stored styles: it rewrites short tags into spans whose class
 * names the field's sheet is expected to define, which is why applyWithText applies the style
 * first. The styles and the pathInit prefix are shared by all callers until reset.
 */
#include "vexa/lumo/display/LuCSS.h"

#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuObject.h"
#include "vexa/lumo/core/LuString.h"
#include "base/object/NumberText.h"
#include "base/object/ParamBag.h"
#include "base/object/StaticReset.h"
#include "vexa/lumo/media/LuFileRead.h"

#include <cstdio>
#include <vector>

namespace {
const StaticReset::Registration forgetsTheStyles(&LuCSS::reset);

constexpr std::string_view CLASS_NAME = "LuCSS";

const char* const LINE_BREAK = "_**br**_";
const char* const LINK_OPENING = "_***a_";
const char* const LINK_CLOSING = "_a***_";

// Each pair works on the result of the pairs before it, so the order of the list is part of its
// meaning.
std::string
replaceInOrder(std::string text,
               std::initializer_list<std::pair<std::string_view, std::string_view>> replacements) {
    for (const auto& [find, replacement] : replacements) {
        text = LuString::replaceAll(text, find, replacement);
    }
    return text;
}

// "#" and the colour in upper-case hexadecimal without leading zeros: black is "#0".
std::string colorText(std::uint32_t color) {
    // The longest result takes ten characters: "#", eight digits and the terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "#%X", static_cast<unsigned>(color));
    return digits;
}

} // namespace

LuNamedEntries<std::shared_ptr<LuTextStyle>>& LuCSS::styles() {
    static LuNamedEntries<std::shared_ptr<LuTextStyle>> all;
    return all;
}

// Gives a bag of class names to property bags, or nothing when a rule lacks its "{" or a
// declaration its ":". For example, ".title{font-size:12px}" gives the class "title" with fontSize
// "12". The values stay texts.
std::optional<DynValue> LuCSS::parseStyleSheet(std::string_view sheet) {
    // Comments go first, while their text is intact. All white space goes next, even inside
    // values, so a font written "Times New Roman" is stored as "TimesNewRoman".
    const std::string bare = LuString::removeSection(
        LuString::removeSectionBetween(sheet, "/*", "*/"), DynValue::list({" ", "\t", "\r", "\n"}));
    DynValue rules = DynValue::bag();
    // A sheet without any "}" is a single piece, which is dropped, so the result is an empty bag
    // and not a failure. The removal below relies on split returning at least one piece.
    std::vector<std::string> pieces = LuString::split(bare, "}");
    // What follows the last "}" is no rule.
    pieces.pop_back();
    for (const std::string& rule : pieces) {
        const std::size_t open = rule.find('{');
        if (open == std::string::npos) {
            return std::nullopt;
        }
        DynValue properties = DynValue::bag();
        for (const std::string& declaration : LuString::split(rule.substr(open + 1), ",")) {
            // Empty pieces come from an empty rule or from a separator at the end, and are no
            // error.
            if (declaration.empty()) {
                continue;
            }
            const std::size_t colon = declaration.find(':');
            if (colon == std::string::npos) {
                return std::nullopt;
            }
            // The new names are the keys addFromText writes too, so both sources produce the same
            // kind of class. Names not listed pass unchanged.
            const std::string property =
                replaceInOrder(declaration.substr(0, colon), {{"font-family", "fontFamily"},
                                                              {"font-weight", "fontWeight"},
                                                              {"text-align", "textAlign"},
                                                              {"font-style", "fontStyle"},
                                                              {"font-size", "fontSize"},
                                                              {"text-color", "color"}});
            properties.asBag().set(property,
                                   LuString::replaceAll(declaration.substr(colon + 1), "px", ""));
        }
        // Classes are stored without their dot, and apply puts it back.
        rules.asBag().set(LuString::replaceAll(rule.substr(0, open), ".", ""), properties);
    }
    return rules;
}

void LuCSS::load(const std::string& path, const std::string& name, const DynValue& param) {
    const DynValue options = bagOrNew(param);
    const std::string shownPath = LuFileRead::getPath(path, options.get("cache"));
    // pathInit is added for the reading alone; the messages show the path without it.
    LuFileRead::read(
        pathInit + shownPath,
        [options](double percent) {
            LuFunction::directCall(options.get("callProgress"), {percent});
        },
        [name, shownPath, options](const std::string& text) {
            std::optional<DynValue> rules = parseStyleSheet(text);
            // Only a failed parse stops here, without the completion call. A sheet with no rules
            // still creates an empty style.
            if (!rules) {
                LuMisc::tError(
                    CLASS_NAME, "load",
                    DynValue::list({"Le fichier CSS au lien « " + shownPath +
                                        " » a bien été chargé correctement",
                                    "mais il n'a pas été possible de le convertir. Il se peut "
                                    "que l'écriture de ce CSS comporte une erreur"}));
                return;
            }
            // If the name is already taken, add leaves the existing style as it is, and the
            // completion call is made all the same.
            add(name, *rules);
            LuFunction::directCall(options.get("callComplete"));
        },
        [shownPath] {
            LuMisc::tError(CLASS_NAME, "load",
                           "Impossible de charger le CSS au lien : " + shownPath);
            LuMisc::tError(CLASS_NAME, "load",
                           "Erreur lors du chargement du fichier CSS au chemin : " + shownPath);
        });
}

void LuCSS::copyClasses(LuTextStyle& style, const DynValue& classes) {
    if (!classes.isBag()) {
        return;
    }
    for (const auto& [className, properties] : classes.asBag()) {
        // A class whose value is null, false or empty text is left out; an empty property bag is
        // truthy and is kept.
        if (properties.truthy()) {
            style.list().set(className, properties);
        }
    }
}

void LuCSS::add(const std::string& name, const DynValue& classes) {
    // The first style under a name wins, without a report. addToStyle extends an existing one;
    // replacing it takes a remove first.
    if (styles().isSet(name)) {
        return;
    }
    auto style = std::make_shared<LuTextStyle>(name);
    copyClasses(*style, classes);
    styles().set(name, std::move(style));
}

void LuCSS::addToStyle(const std::string& name, const DynValue& classes) {
    if (std::shared_ptr<LuTextStyle> style = getStyleWithCheck(name, "addToStyle")) {
        copyClasses(*style, classes);
    }
}

void LuCSS::addFromText(const std::string& name, const std::string& styleName,
                        const LuClassicTextField& text, const DynValue& ignore) {
    // Makes sure the style exists: this does nothing for a known name, so addToStyle below can
    // extend either a new or an existing style.
    add(name, DynValue::bag());
    const LuTextFormat& format = text.textFormat;
    DynValue properties = DynValue::bag({{"fontFamily", format.font},
                                         {"fontWeight", format.bold ? "bold" : "normal"},
                                         {"textAlign", format.align},
                                         {"fontStyle", format.italic ? "italic" : "normal"},
                                         {"fontSize", numberToText(format.size)},
                                         {"color", colorText(format.color)}});
    // Accepts one property name or a list of them. Anything else, such as undefined, becomes a
    // list of one that the text test below passes over. Names are the keys above, so "fontSize"
    // works and "font-size" removes nothing.
    const dyn::List ignored = ignore.isList() ? ignore.asList() : dyn::List{ignore};
    for (const DynValue& property : ignored) {
        if (property.isText()) {
            properties.asBag().remove(property.textValue());
        }
    }
    addToStyle(name, DynValue::bag({{styleName, properties}}));
}

std::shared_ptr<LuTextStyle> LuCSS::getStyle(const std::string& name) {
    return styles().get(name);
}

// The reporting form of getStyle. The message carries the name of the calling function, and the
// result is null when the style is missing, so callers must test it.
std::shared_ptr<LuTextStyle> LuCSS::getStyleWithCheck(const std::string& name,
                                                      std::string_view errorFunction) {
    std::shared_ptr<LuTextStyle> style = styles().get(name);
    if (!style) {
        LuMisc::tError(CLASS_NAME, errorFunction, "Le style «" + name + "» n'existe pas.");
    }
    return style;
}

void LuCSS::remove(const std::string& name) {
    styles().clear(name);
}

void LuCSS::apply(const std::string& name, LuClassicTextField& text) {
    const std::shared_ptr<LuTextStyle> style = getStyleWithCheck(name, "apply");
    if (!style) {
        return;
    }
    DynValue sheet = DynValue::bag();
    style->list().forEachSet([&](const std::string& className, const DynValue& properties) {
        // The clone keeps the field's sheet apart from the style: later changes to the style, or
        // its removal, do not reach the field until apply is called again.
        sheet.asBag().set("." + className, LuObject::getClone(properties));
    });
    text.styleSheet = sheet;
}

std::string LuCSS::applyText(LuClassicTextField& text, std::string_view htmlText) {
    // Breaks and links must be masked before "[" and "]" become "<" and ">"; otherwise "[a" would
    // turn into an ordinary tag and end up as a span. "\r\n" matches twice and gives two breaks.
    const std::string marked = replaceInOrder(std::string(htmlText), {{"[br/]", LINE_BREAK},
                                                                      {"<br/>", LINE_BREAK},
                                                                      {"\r", LINE_BREAK},
                                                                      {"\n", LINE_BREAK},
                                                                      {"<a", LINK_OPENING},
                                                                      {"[a", LINK_OPENING},
                                                                      {"</a>", LINK_CLOSING},
                                                                      {"[/a]", LINK_CLOSING},
                                                                      {"[", "<"},
                                                                      {"]", ">"}});
    // Tags alternate: every odd one opens a span of the class it names, every even one closes.
    std::vector<std::string> pieces = LuString::split(marked, "<");
    // Piece 0 is the text before the first tag. "Hi [big]all[/big]" splits into "Hi ", "big>all"
    // and "/big>", and becomes "Hi <span class='big'>all</span>". Position alone decides between
    // opening and closing, so tags must come in pairs and must not be nested.
    for (std::size_t index = 1; index < pieces.size(); ++index) {
        std::string& piece = pieces[index];
        const std::size_t close = piece.find('>');
        const std::string tag = piece.substr(0, close);
        // Without a ">" the whole piece is the tag; calling substr with npos would throw.
        const std::string rest = close == std::string::npos ? "" : piece.substr(close);
        piece = (index % 2 == 1 ? "span class='" + tag + "'" : std::string("/span")) + rest;
    }
    // The markers turn back into tags after the spans are built, so links keep their attributes
    // and do not upset the alternation.
    text.htmlText =
        replaceInOrder("<body>" + LuString::join(pieces, "<") + "</body>",
                       {{LINE_BREAK, "<br/>"}, {LINK_OPENING, "<a"}, {LINK_CLOSING, "</a>"}});
    return text.htmlText;
}

std::string LuCSS::applyWithText(const std::string& name, LuClassicTextField& text,
                                 std::string_view htmlText) {
    // A missing style is reported, but the text is still set, under whatever sheet the field
    // already had.
    apply(name, text);
    return applyText(text, htmlText);
}

void LuCSS::reset() {
    styles() = {};
    pathInit.clear();
}
