// Must not compile: the base layer sees no display.
#include "base/object/DynValue.h"
#include "display/Rectangle.h"
