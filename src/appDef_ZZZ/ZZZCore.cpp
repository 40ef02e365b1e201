#include "appDef_ZZZ/ZZZCore.h"

#include "plug/Tes.h"

void ZZZCore::init() {
    Tes::t("-- Initialisation", "ZZZ CORE");
}
