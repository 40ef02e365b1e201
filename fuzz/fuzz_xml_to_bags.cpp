// XML text to property bags, through the loader's completion step with "transtype" and
// "Smooth", as every data file is read: straight from the text, and through the document
// (which a document reader asks for), which must give the same bag.
#include "FuzzRuntime.h"
#include "support/SameValue.h"
#include "base/object/FunctionValue.h"
#include "vexa/lumo/media/LuXML.h"

#include <cstdio>
#include <cstdlib>

namespace {

DynValue converted(std::string_view xml, bool withDocumentReader) {
    DynValue result;
    DynValue options = DynValue::bag({{"conversion", DynValue::list({"transtype", "Smooth"})}});
    if (withDocumentReader) {
        options.asBag().set("callXML", makeFunction([](DynValue) {}));
    }
    LuXML::loadCompleteXML(xml, makeFunction([&result](DynValue bag) { result = std::move(bag); }),
                           "fuzz.xml", options);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzRuntime();
    const std::string_view xml = fuzzText(data, size);
    DynValue result = converted(xml, false);
    if (const testing::AssertionResult same = sameValue(result, converted(xml, true)); !same) {
        std::fprintf(stderr, "the two ways differ: %s\n", same.message());
        std::abort();
    }
    // A second pass over converted values must hold as well: transtype of numbers and lists.
    if (result.isBag()) {
        LuXML::applyTranstype(result);
    }
    return 0;
}
