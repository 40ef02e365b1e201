#include "plug/Tes.h"

#include <string>

namespace {
// The rule lines of `tr`: 57 hyphens, or 57 full stops for numero 1.
std::string ruleLine(int numero) {
    return std::string(57, numero == 1 ? '.' : '-');
}
} // namespace

void Tes::t(const DynValue&, std::string_view) {}

void Tes::tr(std::string_view labelClass, int numero) {
    t(ruleLine(numero), labelClass);
}

void Tes::tError(std::string_view, const DynValue&, std::string_view) {}

void Tes::define() {}

void Tes::defineGpu() {}

void Tes::displayCorner(unsigned) {}

void Tes::addButton(const DynValue&, const DynValue&, bool) {}

// The console's containers are never created in this configuration, so there is nothing to
// show or take off; the flag alone records the wish.
void Tes::setIsDisplay(bool display) {
    isDisplay_ = display;
}
