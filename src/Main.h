#pragma once

#include "vexa/lumo/core/object/FrameworkObject.h"

#include <memory>

// The entry object: created once the runtime is installed, it starts the application.
class Main : public FrameworkObject {
public:
    std::string_view kindName() const override { return "Main"; }

    // Creates the entry object and runs the start-up; the caller keeps it alive.
    static std::shared_ptr<Main> launch();
};
