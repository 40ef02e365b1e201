// Prints the files one start of the application reads, one a line, under the data root, in
// the order the start's floor reads them (bench/startup/measure.sh gives them to
// startup_floor); a picture the start reads but leaves for its first use is followed by a tab
// and "undecoded". Run from the repository's root.

#include "startup/ApplicationStart.h"

#include <cstdio>

int main() {
    const std::vector<startup::StartFile> files = startup::filesOfAStart();
    for (const startup::StartFile& file : files) {
        std::printf("%s%s\n", file.path.c_str(), file.decoded ? "" : "\tundecoded");
    }
    return files.empty() ? 1 : 0;
}
