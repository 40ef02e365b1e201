#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// The D-Bus library keeps memory to the end of the process (SDL's connection to the session
// bus): under the sanitizers, the leak checker must leave it out, or every windowed run ends
// in a leak report. This test leaves such memory behind on purpose; it passes only when the
// project's suppressions are in force.
TEST(SystemLibraryLeakTest, WhatTheSystemBusLibraryKeepsIsNoLeakOfTheProgram) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only the sanitizers' build checks leaks";
#else
    void* library = dlopen("libdbus-1.so.3", RTLD_NOW);
    if (!library) {
        GTEST_SKIP() << "no D-Bus library on this machine";
    }
    // A message made and never freed, as the library keeps its connection's: allocated deep
    // inside the library.
    using NewMessage = void* (*)(int);
    const auto newMessage = reinterpret_cast<NewMessage>(dlsym(library, "dbus_message_new"));
    ASSERT_NE(newMessage, nullptr);
    constexpr int METHOD_CALL = 1;
    void* volatile kept = newMessage(METHOD_CALL);
    EXPECT_NE(kept, nullptr);
    kept = nullptr;
#endif
}

} // namespace
