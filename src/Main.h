#pragma once

#include "platform/ScreenLayout.h"
#include "root/EntryObject.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

// The entry object: created once the runtime is installed, it starts the application.
class Main : public EntryObject {
public:
    Main();

    std::string_view kindName() const override { return "Main"; }

    // Creates the entry object and runs the start-up with the runtime's stage; the caller
    // keeps it alive.
    static std::shared_ptr<Main> launch();

    // The application's screen as it stands, on the runtime's stage.
    static platform::ScreenLayout screenLayout();

    // The program's exit status once the runtime's loop ended with `runStatus`: a headless
    // run whose application load did not complete fails, and says why on `errors`.
    static int exitStatus(int runStatus, bool headless, std::FILE* errors = stderr);
};
