// JSON text to a dynamic value, and that value's text form.
#include "FuzzRuntime.h"
#include "vexa/lumo/core/LuString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzRuntime();
    const DynValue value = LuString::changeJSONToValue(fuzzText(data, size));
    value.text();
    return 0;
}
