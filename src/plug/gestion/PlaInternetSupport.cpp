#include "plug/gestion/PlaInternetSupport.h"

// Keeps the change call; the platform's network monitor reports to it.
void PlaInternetSupport::define(const DynValue& call) {
    call_ = call;
}
