#pragma once

#include "vexa/lumo/core/object/FrameworkObject.h"

#include <functional>
#include <memory>

// The entry object: created once the runtime is installed, it starts the application.
class Main : public FrameworkObject {
public:
    Main();

    std::string_view kindName() const override { return "Main"; }

    // The application core's start, called at the hand-over (ZZZCore::init).
    std::function<void()> initClass;

    // Creates the entry object and runs the start-up with the runtime's stage; the caller
    // keeps it alive.
    static std::shared_ptr<Main> launch();
};
