#pragma once

#include <string>
#include <string_view>

namespace platform {

// The folder of pictures named by the text of a user-dirs.dirs file: the value of its last
// XDG_PICTURES_DIR line, a double-quoted absolute path or one that starts with $HOME, with \"
// \\ and \$ for those characters. "" when the file sets none, or sets one that cannot be used
// safely: unquoted, relative, with another variable, a ".." step or a control character.
std::string picturesFolderIn(std::string_view userDirs, const std::string& home);

// Where cards are written by default: "Zibbo" in the user's folder of pictures, as
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs when XDG_CONFIG_HOME is unset or not
// absolute) names it, else in ~/Pictures; "" without a home folder.
std::string userCardsFolder();

} // namespace platform
