#pragma once

#include <functional>
#include <string_view>

namespace display {

// Where the display framework reports bad input (a broken picture, font or atlas description):
// a call the caller gives, or by default the debug log (through the object layer's reports).
using ReportCall = std::function<void(std::string_view message)>;

void reportDisplayProblem(std::string_view message, const ReportCall& call = {});

} // namespace display
