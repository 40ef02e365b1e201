/*
 * Fills a folder with things that are not regular files and pairs each name with the reason
 * expected from a read.
 */
#include "support/NonFiles.h"

#include <sys/stat.h>

std::vector<NonFile> makeNonFiles(const std::filesystem::path& folder) {
    const std::vector<NonFile> made{{"folder", "it is a folder, not a file"},
                                    {"pipe", "it is a pipe, not a file"},
                                    {"zero", "it is a device, not a file"},
                                    {"null", "it is a device, not a file"}};
    std::filesystem::create_directories(folder / "folder");
    mkfifo((folder / "pipe").c_str(), 0600);
    // create_symlink throws when the name is taken, so each call needs a folder not filled before.
    std::filesystem::create_symlink("/dev/zero", folder / "zero");
    std::filesystem::create_symlink("/dev/null", folder / "null");
    return made;
}
