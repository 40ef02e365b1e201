#pragma once

#include "base/object/DynValue.h"
#include "vexa/lumo/display/object/LuClassicTextField.h"
#include "vexa/lumo/display/object/LuNamedEntries.h"
#include "vexa/lumo/display/object/LuTextStyle.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Named text styles for the classic text fields, read from style sheets of the framework's
// own dialect or built from a field's format, and the bracket markup that becomes HTML.
class LuCSS {
public:
    // Put in front of every style-sheet path; separate from the XML loader's.
    static inline std::string pathInit;

    // Reads a style sheet and stores its rules as the style `name`. Options: callProgress
    // (percent read), callComplete (no argument), cache (equal to false: no cached copy).
    static void load(const std::string& path, const std::string& name, const DynValue& param = {});
    // Creates the style with every set, truthy entry of `styles` (class name to properties);
    // an existing style stays as it is.
    static void add(const std::string& name, const DynValue& styles);
    static void addToStyle(const std::string& name, const DynValue& styles);
    // Adds to the style (created when needed) the class `styleName` made from the field's
    // current format, without the property names in `ignore` (one or a list).
    static void addFromText(const std::string& name, const std::string& styleName,
                            const LuClassicTextField& text, const DynValue& ignore = {});
    static std::shared_ptr<LuTextStyle> getStyle(const std::string& name);
    static std::shared_ptr<LuTextStyle> getStyleWithCheck(const std::string& name,
                                                          std::string_view errorFunction);
    static void remove(const std::string& name);

    // Gives the field a new style sheet with a selector "." + class name per class.
    static void apply(const std::string& name, LuClassicTextField& text);
    // Turns the bracket markup into HTML spans, sets it as the field's HTML text, returns it.
    static std::string applyText(LuClassicTextField& text, std::string_view htmlText);
    static std::string applyWithText(const std::string& name, LuClassicTextField& text,
                                     std::string_view htmlText);

    // Forgets the styles and the path prefix (a registered static reset).
    static void reset();

private:
    // The rules of a style sheet's text, class name to properties; none when it cannot be
    // parsed.
    static std::optional<DynValue> parseStyleSheet(std::string_view sheet);
    static LuNamedEntries<std::shared_ptr<LuTextStyle>>& styles();
    static void copyClasses(LuTextStyle& style, const DynValue& styles);
};
