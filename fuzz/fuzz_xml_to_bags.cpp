// XML text to property bags, through the loader's completion step with "transtype" and
// "Smooth", as every data file is read.
#include "FuzzRuntime.h"
#include "vexa/lumo/core/object/FunctionValue.h"
#include "vexa/lumo/media/LuXML.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzRuntime();
    DynValue result;
    LuXML::loadCompleteXML(
        fuzzText(data, size), makeFunction([&result](DynValue bag) { result = std::move(bag); }),
        "fuzz.xml", DynValue::bag({{"conversion", DynValue::list({"transtype", "Smooth"})}}));
    // A second pass over converted values must hold as well: transtype of numbers and lists.
    if (result.isBag()) {
        LuXML::applyTranstype(result);
    }
    return 0;
}
