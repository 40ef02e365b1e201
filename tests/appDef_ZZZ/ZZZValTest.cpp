#include "appDef_ZZZ/ZZZVal.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

namespace {

bool isDecimal(std::string_view text, std::size_t digits) {
    // The lambda takes an unsigned char because std::isdigit is undefined for negative values
    // other than EOF.
    return text.size() == digits && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isdigit(c) != 0;
           });
}

// 8-4-4-4-12 hexadecimal digits.
bool isUuid(std::string_view text) {
    // 8 + 4 + 4 + 4 + 12 = 32 digits and four dashes make 36 characters.
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool dash = at == 8 || at == 13 || at == 18 || at == 23;
        if (dash ? text[at] != '-' : std::isxdigit(static_cast<unsigned char>(text[at])) == 0) {
            return false;
        }
    }
    return true;
}

// The services take the identifiers only in these forms: a deployment that sets them wrongly
// must not get past the tests.
TEST(ZZZValTest, TheDeploymentIdentifiersHaveTheFormsTheServicesTake) {
    EXPECT_TRUE(isUuid(ZZZVal::GAMETHRIVE_ID_DEV)) << ZZZVal::GAMETHRIVE_ID_DEV;
    EXPECT_TRUE(isUuid(ZZZVal::GAMETHRIVE_ID_PROD)) << ZZZVal::GAMETHRIVE_ID_PROD;
    EXPECT_EQ(&ZZZVal::GAMETHRIVE_ID(), &ZZZVal::GAMETHRIVE_ID_PROD);
    EXPECT_TRUE(isDecimal(ZZZVal::GOOGLE_ID, 12)) << ZZZVal::GOOGLE_ID;
}

} // namespace
