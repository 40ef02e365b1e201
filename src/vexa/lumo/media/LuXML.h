#pragma once

#include "base/object/DynValue.h"

#include <string>
#include <string_view>

class LuXMLDocument;

// Reads XML data files and turns them into property bags: attributes under "param", the text
// of a leaf under "contain", repeated child names numbered, then the named conversions
// ("transtype", "Smooth") in order. Every read is asynchronous.
class LuXML {
public:
    // Put in front of every path given to load.
    static inline std::string pathInit;

    // Reads pathInit + path and calls `call` with the converted bag. Options: callProgress
    // (percent read), callError (no argument), callXML (the parsed document), conversion (a
    // name or a list of names), cache (equal to false: the read bypasses any cached copy).
    static void load(const std::string& path, const DynValue& call = {},
                     const DynValue& param = {});
    // Starts reading pathInit + path now, and parsing it away from the main thread, for a later
    // load of it with callXML: that load reads the file as always, and takes the document
    // parsed ahead when its read gives the same text.
    static void readAhead(const std::string& path);
    // The completion step of load, usable on text already in memory.
    static void loadCompleteXML(std::string_view xml, const DynValue& call, const std::string& path,
                                const DynValue& param = {});

    // Turns every text of the bag, nested bags included, into a number, a list, an escaped
    // text or markup. Converts in place and returns the same bag; a bag held twice is
    // converted twice.
    static DynValue applyTranstype(const DynValue& bag);
    // Moves the attributes up into their element's bag and drops blank or falsy entries.
    // Returns a new bag (made of the given bag's own pieces when the caller gives it up).
    static DynValue applySmooth(const DynValue& bag);

    // Bags nested deeper are left out of both walks, after a report; converted files never
    // nest that deep, a bag that holds itself does.
    static constexpr int MAX_DEPTH = 512;

    // Forgets the path prefix (a registered static reset).
    static void reset();

private:
    static DynValue applyTranstype_conversion(std::string_view text);
    // Each walk tells whether it reached the bottom of the bag within MAX_DEPTH levels.
    static bool transtypeBag(PropertyBag& bag, int depth);
    // `owned`: nothing else holds `source`, so its content may be moved into the result.
    // `result` receives the smoothed bag.
    static bool smoothBag(PropertyBag& source, bool owned, DynValue& result, int depth);
    static DynValue smoothed(const DynValue& bag, bool owned);
    // Smooth of a bag the caller gives up: what nothing else holds is moved, not copied.
    static DynValue applySmoothTaking(DynValue bag);
    static void reportTooDeep(std::string_view textFunction);
    struct ConversionNames {
        DynValue names;              // a list, or undefined when the options name none
        bool typedAtOnce = false;    // the first is "transtype"
        bool smoothedAtOnce = false; // then comes "Smooth"
    };
    // Whether converting `document` with `conversions` could report: conversions to make, a
    // nesting too deep, names the conversion keeps for itself.
    static bool conversionMayReport(const LuXMLDocument& document,
                                    const ConversionNames& conversions);
    // The options' conversion names; a single name is written back as a list.
    static ConversionNames conversionNames(const DynValue& options);
    // The converted bag of `xml`, read from `path` (steps 1 to 3 of the completion), or no bag
    // when the text is not well-formed XML or nests too deep. When nobody takes the bag
    // (`bagIsTaken` false, only callXML reads the file) it is made only if making it could
    // report something. For a text that is no XML, `problem` receives the parser's account.
    static DynValue convertedBag(std::string_view xml, const std::string& path,
                                 const DynValue& options, bool bagIsTaken, std::string& problem);
    // Applies the conversions `names` in order, the first `done` of them left out (already made
    // while the bag was built).
    static DynValue applyConversions(DynValue bag, const DynValue& names, std::size_t done);
};
