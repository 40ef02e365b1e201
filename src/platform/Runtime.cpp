#include "platform/Runtime.h"

#include <exception>

namespace platform {

namespace {
Runtime* current = nullptr;
}

Runtime& runtime() {
    return *current;
}
bool hasRuntime() {
    return current != nullptr;
}
void setRuntime(Runtime* runtime) {
    current = runtime;
}

void Runtime::deliver(const std::function<void()>& delivery) {
    try {
        delivery();
    } catch (const std::exception& failure) {
        log(std::string("Uncaught failure: ") + failure.what());
    } catch (...) {
        log("Uncaught failure of an unknown kind");
    }
}

} // namespace platform
