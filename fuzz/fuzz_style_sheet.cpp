// A style sheet read as a file, then applied with a marked-up text: the input is the sheet,
// a zero byte, and the text.
#include "FuzzRuntime.h"
#include "vexa/lumo/display/LuCSS.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TestRuntime& runtime = fuzzRuntime();
    const auto [sheet, text] = fuzzHalves(fuzzText(data, size));
    runtime.addFile("fuzz.css", std::string(sheet));
    LuCSS::load("fuzz.css", "fuzz");
    runtime.releaseAllReads();
    LuClassicTextField field;
    LuCSS::applyWithText("fuzz", field, text);
    LuCSS::remove("fuzz");
    return 0;
}
