#include "vexa/lumo/media/LuImage.h"

// The classic display mode is never the one this application runs in; its picture loading
// comes with that mode's bitmaps.
void LuImage::addGroup(std::string_view, const DynValue&) {}
void LuImage::add(std::string_view, std::string_view, std::string_view, const DynValue&) {}
