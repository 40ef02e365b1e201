#pragma once

// Modules that keep static state register how to clear it, once, beside that state:
//
//     const StaticReset::Registration clearsTheRegistry(&LuThing::reset);
//
// resetAll() (called by Core::reset) clears every registered module, the last registered
// first, so a new boot or the next test starts from nothing, with no list to keep by hand.
class StaticReset {
public:
    using Reset = void (*)();

    struct Registration {
        explicit Registration(Reset reset);
    };

    static void resetAll();
};
