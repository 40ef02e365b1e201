// Must not compile: the platform layer sees no framework.
#include "platform/Runtime.h"
#include "vexa/lumo/core/LuMisc.h"
