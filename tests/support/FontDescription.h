#pragma once

#include <string>

// The XML description of a small bitmap font for tests: face `face`, size 10, line height 12,
// on a 64 x 32 page, with "A" (x 0, 8 x 10, offsets 1 and 2, advance 10), "V" (x 10, 8 x 10,
// offset 0 and 2, advance 9), a space (advance 5) and a kerning of -2 for "V" after "A".
// `extraChars` is added inside <chars>.
std::string fontDescription(const std::string& face = "test", const std::string& extraChars = "");
