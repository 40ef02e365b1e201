// Text to number and back: any text reads without fault, and a number's text form reads back
// as the same number.
#include "base/object/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double read = textToNumber(text);
    const double again = textToNumber(numberToText(read));
    if (!(std::isnan(read) ? std::isnan(again) : again == read)) {
        std::abort();
    }
    if (size >= sizeof(double)) {
        double bits;
        std::memcpy(&bits, data, sizeof bits);
        const double back = textToNumber(numberToText(bits));
        if (!(std::isnan(bits) ? std::isnan(back) : back == bits)) {
            std::abort();
        }
    }
    return 0;
}
