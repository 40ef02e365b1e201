#pragma once

// The phases of a touch point.
struct LuTouchMode {
    static constexpr int BEGIN = 0;
    static constexpr int END = 1;
    static constexpr int MOVE = 2;
};
