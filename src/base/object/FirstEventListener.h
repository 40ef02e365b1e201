#pragma once

#include "base/object/FrameworkObject.h"

#include <functional>
#include <string_view>
#include <vector>

// Listens on `target` for each event of `types` until the first of them arrives: then every
// listener added here is removed, and `onFirst` runs with that event's type and value. Two
// such listenings on the same events both hear the first event.
void listenUntilFirst(FrameworkObject& target, const std::vector<std::string_view>& types,
                      std::function<void(std::string_view type, const DynValue& event)> onFirst);
