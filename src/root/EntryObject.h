#pragma once

#include "base/object/FrameworkObject.h"

#include <functional>
#include <string>

// What the framework reads of the application's entry object: the core's start and the
// configuration push registration needs. The application's `Main` is one; the framework never
// sees more of it.
class EntryObject : public FrameworkObject {
public:
    // The application core's start, called at the hand-over.
    std::function<void()> initClass;

    // What push registration reads of the configuration class.
    struct InitValues {
        std::string gameThriveId;
        std::string googleId;
    };
    InitValues initValues;
};
