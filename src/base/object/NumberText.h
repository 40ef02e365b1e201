#pragma once

#include <string>
#include <string_view>

// The ECMAScript number-to-text rule: shortest round trip, exponent from 1e21 and below 1e-6.
std::string numberToText(double value);
// The ECMAScript text-to-number rule: trimmed, empty is 0, decimal, Infinity or 0x hexadecimal.
double textToNumber(std::string_view text);
