/*
 * Checks how command line arguments become a set of options, or a single error message. Two tables
 * drive the same parser: one pairs arguments with a condition the parsed options must meet, the
 * other pairs them with the exact message expected when nothing is returned. A last test looks for
 * the options in the usage text. The three lists are kept by hand, so a new option needs an entry
 * in each to be covered.
 */
#include "platform/ProgramOptions.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using platform::ProgramOptions;

// Arguments the parser must accept, without the program's own name in front, and the condition
// their result has to meet.
struct GoodLine {
    std::vector<std::string> arguments;
    // A function and not a table of expected values, because each case looks at different fields
    // of different types.
    std::function<bool(const ProgramOptions&)> holds;
};

// GoogleTest prints the parameter with this when a case fails. The condition itself cannot be
// printed, so the arguments are what tells one case from another.
std::ostream& operator<<(std::ostream& out, const GoodLine& line) {
    for (const std::string& argument : line.arguments) {
        out << argument << ' ';
    }
    return out;
}

class GoodCommandLineTest : public testing::TestWithParam<GoodLine> {};

// The assertion on has_value() has to come before the condition, which dereferences the result; it
// stops the test and shows the parser's message. A successful parse must also leave the error text
// empty.
TEST_P(GoodCommandLineTest, IsReadIntoTheOptions) {
    std::string error;
    std::optional<ProgramOptions> options = ProgramOptions::parse(GetParam().arguments, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_TRUE(GetParam().holds(*options));
    EXPECT_TRUE(error.empty());
}

// The first case has no arguments and so fixes the defaults. Each of the others checks what its
// own arguments change, and a few also check that a neighbouring option stayed off, as --mute must
// not switch on offline.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodCommandLineTest,
    testing::Values(
        GoodLine{{},
                 [](const ProgramOptions& o) {
                     // Seed, frames, dpi and language have no default value but are unset, which
                     // lets the program tell "not given" from any value that was given. The probe
                     // address is only checked for its scheme, so it can change without breaking
                     // this test.
                     return o.width == 1280 && o.height == 800 && o.frameRate == 60 &&
                            o.dataRoot.empty() && !o.headless && !o.offline && !o.mute && !o.help &&
                            !o.dpi && !o.language && !o.seed && !o.frames && o.scriptFile.empty() &&
                            o.screenshotFile.empty() && o.layoutJsonFile.empty() &&
                            o.logFile.empty() && o.storageFile.empty() && o.listsFolder.empty() &&
                            o.cardsFolder.empty() && o.probeUrl.starts_with("https://") &&
                            !o.noBrowser && !o.trace && !o.version;
                 }},
        GoodLine{{"--size", "1024x768"},
                 [](const ProgramOptions& o) { return o.width == 1024 && o.height == 768; }},
        GoodLine{{"--dpi", "326.5"}, [](const ProgramOptions& o) { return o.dpi == 326.5; }},
        GoodLine{{"--lang", "fr"}, [](const ProgramOptions& o) { return o.language == "fr"; }},
        GoodLine{{"--fps", "30"}, [](const ProgramOptions& o) { return o.frameRate == 30; }},
        GoodLine{{"--data", "/tmp/data"},
                 [](const ProgramOptions& o) { return o.dataRoot == "/tmp/data"; }},
        GoodLine{{"--storage", "s.db"},
                 [](const ProgramOptions& o) { return o.storageFile == "s.db"; }},
        GoodLine{{"--lists", "/tmp/my lists"},
                 [](const ProgramOptions& o) { return o.listsFolder == "/tmp/my lists"; }},
        GoodLine{{"--cards", "/tmp/my cards"},
                 [](const ProgramOptions& o) { return o.cardsFolder == "/tmp/my cards"; }},
        GoodLine{{"--seed", "18446744073709551615"},
                 [](const ProgramOptions& o) { return o.seed == 18446744073709551615ULL; }},
        GoodLine{{"--offline"}, [](const ProgramOptions& o) { return o.offline; }},
        GoodLine{{"--probe-url", "http://127.0.0.1:8080/ping", "--no-browser"},
                 [](const ProgramOptions& o) {
                     // Plain http is accepted as well as https, and an option without a value may
                     // follow one that has a value.
                     return o.probeUrl == "http://127.0.0.1:8080/ping" && o.noBrowser;
                 }},
        GoodLine{{"--mute"}, [](const ProgramOptions& o) { return o.mute && !o.offline; }},
        GoodLine{{"--log", "out.log"},
                 [](const ProgramOptions& o) { return o.logFile == "out.log"; }},
        GoodLine{{"--headless", "--frames", "120"},
                 [](const ProgramOptions& o) { return o.headless && o.frames == 120; }},
        GoodLine{{"--script", "run.txt", "--screenshot", "last.png"},
                 [](const ProgramOptions& o) {
                     return o.scriptFile == "run.txt" && o.screenshotFile == "last.png";
                 }},
        GoodLine{{"--layout-json", "layout.json"},
                 [](const ProgramOptions& o) { return o.layoutJsonFile == "layout.json"; }},
        GoodLine{{"--help"}, [](const ProgramOptions& o) { return o.help; }},
        GoodLine{{"--trace", "--version"},
                 [](const ProgramOptions& o) { return o.trace && o.version && !o.help; }},
        // The last of a repeated option wins.
        GoodLine{{"--fps", "30", "--fps", "24"},
                 [](const ProgramOptions& o) { return o.frameRate == 24; }}));

// Arguments the parser must refuse, and the whole message it must give, compared character by
// character.
struct BadLine {
    std::vector<std::string> arguments;
    const char* message;
};

// The message quotes the option and mostly its value too, so it is enough to tell the cases apart
// in a failure.
std::ostream& operator<<(std::ostream& out, const BadLine& line) {
    return out << line.message;
}

class BadCommandLineTest : public testing::TestWithParam<BadLine> {};

// No options come back at all, even when an earlier argument was good: --headless before an
// incomplete --log is not kept.
TEST_P(BadCommandLineTest, IsRefusedWithAMessageNamingTheOption) {
    std::string error;
    EXPECT_FALSE(ProgramOptions::parse(GetParam().arguments, error).has_value());
    EXPECT_EQ(error, GetParam().message);
}

// There are three kinds of refusal: a bad value, a missing value and an unknown option. The
// argument after an option is taken as its value even when it starts with a dash, so --seed -1 is
// an invalid value and not a missing one. Numbers must use up the whole text, which refuses 60fps
// and 1280x800x2, and 0x800 is a width of zero, not a hexadecimal number. An option joined to its
// value by an equals sign is looked up as one name and is therefore unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLineTest,
    testing::Values(
        BadLine{{"--size", "12x"}, "zibbo: invalid value for --size: '12x'"},
        BadLine{{"--size", "x800"}, "zibbo: invalid value for --size: 'x800'"},
        BadLine{{"--size", "1280*800"}, "zibbo: invalid value for --size: '1280*800'"},
        BadLine{{"--size", "0x800"}, "zibbo: invalid value for --size: '0x800'"},
        BadLine{{"--size", "-5x800"}, "zibbo: invalid value for --size: '-5x800'"},
        BadLine{{"--size", "1280x800x2"}, "zibbo: invalid value for --size: '1280x800x2'"},
        BadLine{{"--size", "99999x800"}, "zibbo: invalid value for --size: '99999x800'"},
        BadLine{{"--dpi", "0"}, "zibbo: invalid value for --dpi: '0'"},
        BadLine{{"--dpi", "high"}, "zibbo: invalid value for --dpi: 'high'"},
        BadLine{{"--dpi", "inf"}, "zibbo: invalid value for --dpi: 'inf'"},
        BadLine{{"--lang", "FR"}, "zibbo: invalid value for --lang: 'FR'"},
        BadLine{{"--lang", "fra"}, "zibbo: invalid value for --lang: 'fra'"},
        BadLine{{"--lang", "f"}, "zibbo: invalid value for --lang: 'f'"},
        BadLine{{"--fps", "0"}, "zibbo: invalid value for --fps: '0'"},
        BadLine{{"--fps", "60fps"}, "zibbo: invalid value for --fps: '60fps'"},
        BadLine{{"--fps", "5000"}, "zibbo: invalid value for --fps: '5000'"},
        BadLine{{"--seed", "-1"}, "zibbo: invalid value for --seed: '-1'"},
        BadLine{{"--seed", "1.5"}, "zibbo: invalid value for --seed: '1.5'"},
        BadLine{{"--frames", "0"}, "zibbo: invalid value for --frames: '0'"},
        BadLine{{"--frames", "ten"}, "zibbo: invalid value for --frames: 'ten'"},
        BadLine{{"--data", ""}, "zibbo: invalid value for --data: ''"},
        BadLine{{"--layout-json", ""}, "zibbo: invalid value for --layout-json: ''"},
        BadLine{{"--probe-url", "file:///etc/hosts"},
                "zibbo: invalid value for --probe-url: 'file:///etc/hosts'"},
        BadLine{{"--probe-url", "example.org"},
                "zibbo: invalid value for --probe-url: 'example.org'"},
        BadLine{{"--fps"}, "zibbo: missing value for --fps"},
        BadLine{{"--lists", ""}, "zibbo: invalid value for --lists: ''"},
        BadLine{{"--headless", "--log"}, "zibbo: missing value for --log"},
        BadLine{{"--cards", ""}, "zibbo: invalid value for --cards: ''"},
        BadLine{{"--bogus"}, "zibbo: unknown option '--bogus'"},
        BadLine{{"headless"}, "zibbo: unknown option 'headless'"},
        BadLine{{"--size=1024x768"}, "zibbo: unknown option '--size=1024x768'"}));

// The names are searched for together with their placeholders, so renaming WxH or DIR in the usage
// text fails here too. Order and descriptions are left free.
TEST(ProgramOptionsUsageTest, ListsEveryOption) {
    const std::string usage = ProgramOptions::usage();
    for (const char* name :
         {"--size WxH",         "--dpi N",         "--lang xx",     "--fps N",
          "--data DIR",         "--storage FILE",  "--lists DIR",   "--cards DIR",
          "--seed N",           "--offline",       "--mute",        "--log FILE",
          "--headless",         "--frames N",      "--script FILE", "--screenshot FILE",
          "--layout-json FILE", "--probe-url URL", "--no-browser",  "--trace",
          "--version",          "--help"}) {
        // Not an assertion that stops the test, so one run reports every name that is absent.
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}

} // namespace
