/*
 * Checks how the pictures folder is read from the text of a user-dirs.dirs file, and how the
 * folder for cards is then derived from it and the environment. The first half passes text and a
 * home folder straight to the parser, where an empty result means that the text names no usable
 * folder. The second half builds a real home folder on disk, points HOME and XDG_CONFIG_HOME at
 * chosen values, and expects "Zibbo" below the pictures folder, falling back to "Pictures" in the
 * home folder when the parser finds nothing.
 */
#include "platform/PicturesFolder.h"

#include "support/EnvironmentScope.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

namespace {

using platform::picturesFolderIn;

// One text for the parser and the folder expected from it; the first field only labels the case in
// a failure.
struct UserDirs {
    const char* why;
    const char* text;
    const char* folder; // "" where the file gives none
};

// GoogleTest prints a parameter through this operator, so a failing case is named by its reason
// and not by its raw content.
std::ostream& operator<<(std::ostream& out, const UserDirs& c) {
    return out << c.why;
}

class PicturesFolderTest : public testing::TestWithParam<UserDirs> {};

// The home folder is a plain argument here, so these cases depend neither on the environment nor
// on the disk.
TEST_P(PicturesFolderTest, TheFileNamesTheFolderOnlyInItsSafeForm) {
    EXPECT_EQ(picturesFolderIn(GetParam().text, "/home/ada"), GetParam().folder);
}

// The expected values follow shell quoting without running a shell. With the C++ escapes removed,
// the value $HOME/a\"b\\c\$d loses one backslash before each escaped character and becomes
// /home/ada/a"b\c$d. A shell would read $HOMEPictures as a variable of that longer name, which is
// why HOME is replaced only at the end of the value or before a slash. When the key is repeated,
// the last line decides even if it is malformed: the valid $HOME/One is not used as a fallback.
INSTANTIATE_TEST_SUITE_P(
    Lines, PicturesFolderTest,
    testing::Values(
        UserDirs{"the home form", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ada/Pictures"},
        UserDirs{"among the others, with comments",
                 "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                 "XDG_PICTURES_DIR=\"$HOME/Images\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n",
                 "/home/ada/Images"},
        UserDirs{"an absolute path", "XDG_PICTURES_DIR=\"/data/photos\"", "/data/photos"},
        UserDirs{"the home folder itself", "XDG_PICTURES_DIR=\"$HOME\"", "/home/ada"},
        UserDirs{"a trailing slash and CRLF", "XDG_PICTURES_DIR=\"$HOME/Bilder/\"\r\n",
                 "/home/ada/Bilder"},
        UserDirs{"blanks around the line", "  XDG_PICTURES_DIR=\"$HOME/Pics\"  \n",
                 "/home/ada/Pics"},
        UserDirs{"spaces and non-ASCII letters", "XDG_PICTURES_DIR=\"$HOME/Mes Images é\"",
                 "/home/ada/Mes Images é"},
        UserDirs{"escaped quote, backslash and dollar",
                 "XDG_PICTURES_DIR=\"$HOME/a\\\"b\\\\c\\$d\"", "/home/ada/a\"b\\c$d"},
        UserDirs{"the last line counts",
                 "XDG_PICTURES_DIR=\"$HOME/One\"\nXDG_PICTURES_DIR=\"$HOME/Two\"", "/home/ada/Two"},
        UserDirs{"a broken last line undoes the one before",
                 "XDG_PICTURES_DIR=\"$HOME/One\"\nXDG_PICTURES_DIR=$HOME/Two", ""},
        UserDirs{"missing", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""}, UserDirs{"empty file", "", ""},
        UserDirs{"commented out", "# XDG_PICTURES_DIR=\"$HOME/Pictures\"", ""},
        UserDirs{"another key that starts the same", "XDG_PICTURES_DIRS=\"$HOME/Pictures\"", ""},
        UserDirs{"unquoted", "XDG_PICTURES_DIR=$HOME/Pictures", ""},
        UserDirs{"single quotes", "XDG_PICTURES_DIR='$HOME/Pictures'", ""},
        UserDirs{"unclosed quote", "XDG_PICTURES_DIR=\"$HOME/Pictures", ""},
        UserDirs{"relative", "XDG_PICTURES_DIR=\"Pictures\"", ""},
        UserDirs{"empty value", "XDG_PICTURES_DIR=\"\"", ""},
        UserDirs{"another variable", "XDG_PICTURES_DIR=\"$XDG_DATA_HOME/Pictures\"", ""},
        UserDirs{"a braced variable", "XDG_PICTURES_DIR=\"${HOME}/Pictures\"", ""},
        UserDirs{"home not followed by a slash", "XDG_PICTURES_DIR=\"$HOMEPictures\"", ""},
        UserDirs{"a command", "XDG_PICTURES_DIR=\"$(rm -rf ~)\"", ""},
        UserDirs{"a step up", "XDG_PICTURES_DIR=\"$HOME/../bob/Pictures\"", ""},
        UserDirs{"a control character", "XDG_PICTURES_DIR=\"$HOME/Pic\ttures\"", ""},
        UserDirs{"text after the quotes", "XDG_PICTURES_DIR=\"$HOME/Pictures\"; rm x", ""},
        UserDirs{"a quote inside", "XDG_PICTURES_DIR=\"$HOME/a\" \"b\"", ""},
        UserDirs{"the closing quote escaped", "XDG_PICTURES_DIR=\"$HOME/Pictures\\\"", ""},
        UserDirs{"a delete character", "XDG_PICTURES_DIR=\"$HOME/Pic\x7Ftures\"", ""},
        UserDirs{"the root folder", "XDG_PICTURES_DIR=\"/\"", "/"}));

// An empty home would turn $HOME/Pictures into /Pictures at the root of the disk, so the result is
// empty instead. An absolute path needs no home and still counts.
TEST(PicturesFolderTest, HomeCannotBeReplacedWithoutAHomeFolder) {
    EXPECT_EQ(picturesFolderIn("XDG_PICTURES_DIR=\"$HOME/Pictures\"", ""), "");
    EXPECT_EQ(picturesFolderIn("XDG_PICTURES_DIR=\"/srv/pictures\"", ""), "/srv/pictures");
}

// userCardsFolder() under a home folder of the test's own.
class UserCardsFolderTest : public testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folders.
    // XDG_CONFIG_HOME gets a relative value, which is ignored, so the file is looked for in
    // .config of the home folder whatever the developer's own environment says.
    UserCardsFolderTest()
        : home_(std::filesystem::path(testing::TempDir()) /
                ("zibbo_cards_home_" + std::to_string(getpid()))),
          homeScope_("HOME", home_.c_str()), configScope_("XDG_CONFIG_HOME", "not/absolute") {
        std::filesystem::create_directories(home_ / ".config");
    }
    ~UserCardsFolderTest() override { std::filesystem::remove_all(home_); }

    // The stream is a temporary, closed at the end of its statement, so the text is on disk before
    // the code under test reads it.
    void writeUserDirs(const std::filesystem::path& folder, const std::string& text) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "user-dirs.dirs") << text;
    }

    // Must stay declared before the scopes: members are initialised in this order, and homeScope_
    // takes its value from home_.
    std::filesystem::path home_;
    EnvironmentScope homeScope_;
    EnvironmentScope configScope_;
};

TEST_F(UserCardsFolderTest, WithoutAFileTheCardsGoIntoPicturesOfTheHomeFolder) {
    EXPECT_EQ(platform::userCardsFolder(), (home_ / "Pictures" / "Zibbo").string());
}

TEST_F(UserCardsFolderTest, TheFileOfTheConfigurationFolderNamesThePictures) {
    writeUserDirs(home_ / ".config", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(platform::userCardsFolder(), (home_ / "Bilder" / "Zibbo").string());
    // XDG_CONFIG_HOME, where it is absolute, is where the file is looked for.
    const std::filesystem::path config = home_ / "elsewhere";
    writeUserDirs(config, "XDG_PICTURES_DIR=\"/srv/photos\"\n");
    // Declared after the fixture's own scope for the same variable, so it ends first, when the
    // test returns.
    EnvironmentScope configured("XDG_CONFIG_HOME", config.c_str());
    EXPECT_EQ(platform::userCardsFolder(), "/srv/photos/Zibbo");
}

TEST_F(UserCardsFolderTest, AnUnsafeValueOrAFileThatIsNoneGivesTheDefault) {
    writeUserDirs(home_ / ".config", "XDG_PICTURES_DIR=\"$HOME/../../etc\"\n");
    EXPECT_EQ(platform::userCardsFolder(), (home_ / "Pictures" / "Zibbo").string());
    // The file has to go first, as a folder cannot be created under a name that a regular file
    // holds. The folder put in its place can be found by that name but not read as text.
    std::filesystem::remove(home_ / ".config" / "user-dirs.dirs");
    std::filesystem::create_directories(home_ / ".config" / "user-dirs.dirs");
    EXPECT_EQ(platform::userCardsFolder(), (home_ / "Pictures" / "Zibbo").string());
}

// Without a home there is no default to fall back on, so the result is empty and not a path
// relative to the working folder.
TEST_F(UserCardsFolderTest, NoHomeFolderGivesNoFolder) {
    EnvironmentScope noHome("HOME", "");
    EXPECT_EQ(platform::userCardsFolder(), "");
    // A relative home would put the cards wherever the program was started from.
    EnvironmentScope relativeHome("HOME", "home/ada");
    EXPECT_EQ(platform::userCardsFolder(), "");
}

} // namespace
