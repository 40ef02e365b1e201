#include "root/process/PlaLayerManager.h"

// No layer group is defined before the application core defines them: none to find, and no
// open layer to call.
std::shared_ptr<PlaLayerGroup> PlaLayerManager::getLayerGroup(std::string_view) {
    return nullptr;
}

void PlaLayerManager::callForEach(std::string_view, std::string_view, const List&) {}
