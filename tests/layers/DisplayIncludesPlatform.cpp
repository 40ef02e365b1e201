// Must not compile: the display framework reaches the runtime only through its host.
#include "display/Rectangle.h"
#include "platform/Runtime.h"
