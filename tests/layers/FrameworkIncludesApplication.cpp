// Must not compile: the framework sees no application.
#include "root/Core.h"
#include "appDef_ZZZ/ZZZCore.h"
