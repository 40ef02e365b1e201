#pragma once

#include <functional>

namespace platform {

// Runs one delivery as the runtime does: a failure escaping it is logged and the loop goes on.
using RunDelivery = std::function<void(const std::function<void()>& delivery)>;

} // namespace platform
