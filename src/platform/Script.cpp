/*
 * Turns the text of a run script into a list of commands, stopping at the first line at fault.
 * Each line is split at white space and its first word looked up in one table of forms; the form
 * found checks the arguments and appends one or more commands. Loading from a file only reads the
 * text and hands it to the same parser. Which key names exist is decided by a call the caller
 * supplies.
 */
#include "platform/Script.h"

#include "platform/RegularFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>

namespace platform {

namespace {

using Kind = ScriptCommand::Kind;
using Words = std::vector<std::string>;

// A finite number that takes up the whole of `text`, or nothing. The `stop` check refuses trailing
// text, as in "12px", and the finite check is needed because from_chars also reads "inf" and
// "nan". Negative values and fractions pass.
std::optional<double> coordinate(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (failure != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A whole number of at least `least`, written in decimal digits only.
template <class Number> std::optional<Number> wholeNumber(const std::string& text, Number least) {
    Number value = 0;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    // A value too large for `Number` is reported as a failure, not wrapped round. "2.5" is refused
    // because reading stops at the point, before `end`.
    if (failure != std::errc() || stop != end || value < least) {
        return std::nullopt;
    }
    return value;
}

// One command of the script language. `count` is the number of words after the name; parse()
// checks it before calling `build`, so a builder may index words[1] to words[count] unchecked. A
// builder that returns true must have appended at least one command, since parse() then looks at
// the last one.
struct CommandForm {
    std::string_view name;
    std::string_view arguments; // as the message shows them
    std::size_t count;
    // Appends the commands of the line; false when an argument is malformed.
    std::function<bool(const Words& words, std::vector<ScriptCommand>& out)> build;
};

auto pointer(Kind kind) {
    return [kind](const Words& words, std::vector<ScriptCommand>& out) {
        auto x = coordinate(words[1]);
        auto y = coordinate(words[2]);
        if (!x || !y) {
            return false;
        }
        out.push_back(ScriptCommand::at(kind, *x, *y));
        return true;
    };
}

auto plain(Kind kind) {
    return [kind](const Words&, std::vector<ScriptCommand>& out) {
        out.push_back(ScriptCommand::of(kind));
        return true;
    };
}

const std::vector<CommandForm>& commandForms() {
    // Built once, at the first call, and shared by later parses.
    static const std::vector<CommandForm> FORMS = {
        {"wait", "N (frames, at least 1)", 1,
         [](const Words& words, std::vector<ScriptCommand>& out) {
             auto frames = wholeNumber<long>(words[1], 1);
             if (!frames) {
                 return false;
             }
             out.push_back(ScriptCommand::wait(*frames));
             return true;
         }},
        {"tap", "X Y", 2,
         [](const Words& words, std::vector<ScriptCommand>& out) {
             if (!pointer(Kind::Press)(words, out)) {
                 return false;
             }
             out.push_back(ScriptCommand::wait(1));
             // The wait was just appended, so the press stands second from the end. "tap 10 20"
             // becomes a press at (10, 20), a wait of 1 and a release at (10, 20), which puts the
             // two pointer events in different frames.
             const ScriptCommand press = out[out.size() - 2];
             out.push_back(ScriptCommand::at(Kind::Release, press.x, press.y));
             return true;
         }},
        {"press", "X Y", 2, pointer(Kind::Press)},
        {"release", "X Y", 2, pointer(Kind::Release)},
        {"move", "X Y", 2, pointer(Kind::Move)},
        {"finger", "down|move|up N X Y (N the finger's number, from 0)", 4,
         [](const Words& words, std::vector<ScriptCommand>& out) {
             const std::string& phase = words[1];
             auto finger = wholeNumber<int>(words[2], 0);
             auto x = coordinate(words[3]);
             auto y = coordinate(words[4]);
             if ((phase != "down" && phase != "move" && phase != "up") || !finger || !x || !y) {
                 return false;
             }
             // The check above leaves three possible words, so what is neither "down" nor "move"
             // is "up".
             out.push_back(ScriptCommand::touch(phase == "down"   ? TouchPhase::Begin
                                                : phase == "move" ? TouchPhase::Move
                                                                  : TouchPhase::End,
                                                *finger, *x, *y));
             return true;
         }},
        {"key", "NAME (a key name in lower case, ctrl+, alt+ or shift+ in front for a chord)", 1,
         [](const Words& words, std::vector<ScriptCommand>& out) {
             const std::string& name = words[1];
             const bool lowerCase = std::none_of(name.begin(), name.end(), [](char c) {
                 return std::isupper(static_cast<unsigned char>(c));
             });
             // A trailing '+' means a chord without its key, as in "ctrl+". back() has a character
             // to read because split() yields no empty words. Whether the key exists is asked
             // later, in parse().
             if (!lowerCase || name.back() == '+') {
                 return false;
             }
             out.push_back(ScriptCommand::pressKey(name));
             return true;
         }},
        {"wheel", "N (notches of the mouse wheel, away from you when positive)", 1,
         [](const Words& words, std::vector<ScriptCommand>& out) {
             auto notches = coordinate(words[1]);
             // A turn of zero notches is refused like a malformed number; -2 and 0.5 are accepted.
             if (!notches || *notches == 0) {
                 return false;
             }
             out.push_back(ScriptCommand::wheel(*notches));
             return true;
         }},
        {"deactivate", "", 0, plain(Kind::Deactivate)},
        {"activate", "", 0, plain(Kind::Activate)},
        {"answer", "N (index of the button, from 0)", 1,
         [](const Words& words, std::vector<ScriptCommand>& out) {
             auto button = wholeNumber<int>(words[1], 0);
             if (!button) {
                 return false;
             }
             out.push_back(ScriptCommand::answer(*button));
             return true;
         }},
        {"network", "up|down", 1,
         [](const Words& words, std::vector<ScriptCommand>& out) {
             if (words[1] != "up" && words[1] != "down") {
                 return false;
             }
             out.push_back(
                 ScriptCommand::of(words[1] == "up" ? Kind::NetworkUp : Kind::NetworkDown));
             return true;
         }},
        {"screenshot", "FILE", 1,
         [](const Words& words, std::vector<ScriptCommand>& out) {
             out.push_back(ScriptCommand::screenshot(words[1]));
             return true;
         }},
        {"quit", "", 0, plain(Kind::Quit)},
    };
    return FORMS;
}

// Runs of white space count as one gap and there is no quoting, so an argument cannot hold a
// space: "screenshot my shot.png" gives three words and fails the count.
Words split(const std::string& line) {
    Words words;
    std::istringstream stream(line);
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// `text` with its control bytes written as \xNN: a report echoes what the script holds, and
// raw control bytes would act on the terminal that shows it.
std::string escapedControls(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up stay as they are, which keeps UTF-8 text readable.
        if (byte < 0x20 || byte == 0x7f) {
            escaped += {'\\', 'x', HEX[byte >> 4], HEX[byte & 0xf]};
        } else {
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

std::optional<Script> Script::parse(std::string_view text, std::string_view source,
                                    const KeyNames& isKeyName, std::string& error) {
    Script script;
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank and comment lines are skipped, so the number in a report is the
        // line's place in the text.
        ++number;
        // The carriage return of a CRLF ending would be white space to split(), but a report
        // quotes the whole line and would show it as \x0d.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const Words words = split(line);
        // A `#` marks a comment only at the start of the first word; after a command it counts as
        // an argument, so "wait 5 # pause" is malformed.
        if (words.empty() || words[0].front() == '#') {
            continue;
        }
        // Sets `error` and yields the empty result, so the commands already read are dropped with
        // the script.
        auto fault = [&](const std::string& problem) {
            error = "zibbo: " + escapedControls(source) + ":" + std::to_string(number) + ": " +
                    escapedControls(problem);
            return std::nullopt;
        };
        const auto& forms = commandForms();
        auto form = std::find_if(forms.begin(), forms.end(),
                                 [&](const CommandForm& entry) { return entry.name == words[0]; });
        if (form == forms.end()) {
            return fault("unknown command '" + words[0] + "'");
        }
        // The count is tested first: with too few words the builder would read past the end of
        // `words`.
        if (words.size() != form->count + 1 || !form->build(words, script.commands_)) {
            std::string usage(form->name);
            if (!form->arguments.empty()) {
                usage += ' ';
                usage += form->arguments;
            }
            return fault("malformed command '" + line + "', expected '" + usage + "'");
        }
        // The line has just appended something, so back() exists, and a key line appends exactly
        // one command, so looking at the last is enough.
        const ScriptCommand& last = script.commands_.back();
        if (last.kind == ScriptCommand::Kind::Key && !isKeyName(last.key)) {
            return fault("no key is named '" + last.key + "'");
        }
    }
    return script;
}

std::optional<Script> Script::load(const std::string& path, const KeyNames& isKeyName,
                                   std::string& error) {
    std::string why;
    std::optional<RegularFile> file = RegularFile::open(path, why);
    std::optional<std::string> text = file ? file->readAll(why) : std::nullopt;
    if (!text) {
        error = "zibbo: cannot read the script '" + path + "': " + why;
        return std::nullopt;
    }
    return parse(*text, path, isKeyName, error);
}

} // namespace platform
