/*
 * Checks that a locale name is reduced to its two-letter language in lower case, or to no value
 * when it does not start with one.
 */
#include "platform/LocaleLanguage.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct LocaleCase {
    const char* locale;
    std::optional<std::string> language;
};

// Lets a failing case be shown by its locale name.
std::ostream& operator<<(std::ostream& out, const LocaleCase& c) {
    return out << c.locale;
}

class LocaleLanguageTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguageTest, GivesTheTwoLetterCode) {
    EXPECT_EQ(platform::languageOfLocale(GetParam().locale), GetParam().language);
}

// The language ends at an underscore, hyphen or at sign, so "DE_de" gives "de". "fil_PH" has three
// letters before the separator and "1a" has a digit, so both give nothing.
INSTANTIATE_TEST_SUITE_P(Cases, LocaleLanguageTest,
                         testing::Values(LocaleCase{"fr", "fr"}, LocaleCase{"fr_FR.UTF-8", "fr"},
                                         LocaleCase{"en-US", "en"}, LocaleCase{"DE_de", "de"},
                                         LocaleCase{"pt@euro", "pt"}, LocaleCase{"C", std::nullopt},
                                         LocaleCase{"C.UTF-8", std::nullopt},
                                         LocaleCase{"POSIX", std::nullopt},
                                         LocaleCase{"", std::nullopt},
                                         LocaleCase{"fil_PH", std::nullopt},
                                         LocaleCase{"1a", std::nullopt}));

} // namespace
