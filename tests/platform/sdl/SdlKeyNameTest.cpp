/*
 * Pins down the text names of key presses: keyChordName() builds them from SDL's key and modifier
 * bits, and isKeyChordName() tells whether a text is such a name. Modifiers come in the order
 * ctrl, alt, shift, and left and right ones give the same name.
 */
#include "platform/sdl/SdlKeyName.h"

#include "platform/sdl/SdlKeyNames.h"

#include <gtest/gtest.h>

namespace {

using platform::isKeyChordName;
using platform::keyChordName;

TEST(SdlKeyNameTest, NamesTheKeyWithItsModifiersInOneOrder) {
    EXPECT_EQ(keyChordName(SDLK_1, KMOD_NONE), "1");
    EXPECT_EQ(keyChordName(SDLK_1, KMOD_LSHIFT), "shift+1") << "shift+1 must not roll word 1";
    EXPECT_EQ(keyChordName(SDLK_1, KMOD_RSHIFT), "shift+1");
    EXPECT_EQ(keyChordName(SDLK_c, KMOD_RCTRL), "ctrl+c");
    EXPECT_EQ(keyChordName(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT), "ctrl+shift+z");
    EXPECT_EQ(keyChordName(SDLK_x, KMOD_LCTRL | KMOD_LALT | KMOD_LSHIFT), "ctrl+alt+shift+x");
    EXPECT_EQ(keyChordName(SDLK_z, KMOD_RCTRL), "ctrl+z");
    // One word, so that a run script can name it.
    EXPECT_EQ(keyChordName(SDLK_KP_ENTER, KMOD_NUM), "keypad-enter");
    // The prefix "keypad-" followed by the key "-", which keeps it apart from the main minus key.
    EXPECT_EQ(keyChordName(SDLK_KP_MINUS, KMOD_NONE), "keypad--");
    EXPECT_EQ(keyChordName(SDLK_MINUS, KMOD_NONE), "-");
}

TEST(SdlKeyNameTest, KnowsTheNamesKeysHave) {
    for (const char* name : {"space", "return", "keypad-enter", "keypad--", "-", "right-shift", "1",
                             "f11", "backspace", "ctrl+c", "shift+1", "ctrl+alt+shift+x"}) {
        EXPECT_TRUE(isKeyChordName(name)) << name;
    }
    // Refused for an unknown key, a capital letter, modifiers out of order, a missing key, no
    // text, a repeated modifier and a space.
    for (const char* name :
         {"nonsense", "Space", "shift+ctrl+c", "ctrl+", "", "ctrl+ctrl+c", "keypad enter"}) {
        EXPECT_FALSE(isKeyChordName(name)) << name;
    }
}

} // namespace
