#pragma once

#include <string_view>

namespace display {

// Where a touch stands in the report that carries it: it began, moved, stayed while another
// touch changed, ended, or is a pointer passing over without a press (also reported at the
// point of every release).
enum class TouchPhase { Began, Moved, Stationary, Ended, Hover };

constexpr std::string_view touchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Stationary:
        return "stationary";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::Hover:
        return "hover";
    }
    return "";
}

} // namespace display
