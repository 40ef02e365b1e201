#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace platform {

// The file name of a card made at the local time `moment`: zibbo-YYYYMMDD-HHMMSS.png, and for
// the second and later cards of that second zibbo-YYYYMMDD-HHMMSS-2.png, -3 and so on.
std::string cardFileName(const std::tm& moment, int count = 1);

// What writing a card came to: the file written, or why nothing was.
struct CardOutcome {
    bool written = false;
    std::string path;
    // The folder the card was to go into, and what went wrong there.
    std::string folder;
    std::string error;
};

// Writes a card into `folder`, made first if missing, under the first name of `moment` that no
// file has yet. `write` writes the whole picture to the file it is given, or says why it could
// not; it writes to a temporary name in the folder, which takes the card's name only once it
// is complete, so a failure leaves no file behind and no card is ever written over.
CardOutcome
writeCardFile(const std::string& folder, const std::tm& moment,
              const std::function<bool(const std::string& file, std::string& error)>& write);

} // namespace platform
