#include "plug/system/PlaPushSupport.h"

void PlaPushSupport::defineWithGameThrive() {}
