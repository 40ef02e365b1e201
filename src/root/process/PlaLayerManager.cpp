#include "root/process/PlaLayerManager.h"

// No layer group is defined before the application core defines them, so there is no open
// layer to call.
void PlaLayerManager::callForEach(std::string_view, std::string_view, const List&) {}
