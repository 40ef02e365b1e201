// Prints the files one start of the application reads, one a line, under the data root, in
// the order the start's floor reads them (bench/startup/measure.sh gives them to
// startup_floor). Run from the repository's root.

#include "startup/ApplicationStart.h"

#include <cstdio>

int main() {
    const std::vector<std::string> files = startup::filesOfAStart();
    for (const std::string& file : files) {
        std::printf("%s\n", file.c_str());
    }
    return files.empty() ? 1 : 0;
}
