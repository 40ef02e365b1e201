#include "platform/Runtime.h"

#include "base/object/ObjectReport.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace platform {

namespace {
Runtime* current = nullptr;
}

Runtime& runtime() {
    if (!current) {
        // A call before main() or a test fixture installed one: a bug of the caller's, stated.
        std::fputs("zibbo: the runtime was asked for before one was installed\n", stderr);
        std::abort();
    }
    return *current;
}
bool hasRuntime() {
    return current != nullptr;
}
void setRuntime(Runtime* runtime) {
    current = runtime;
    // The object layer's reports go to the debug log of the runtime in place.
    setObjectReportCall(runtime ? ObjectReportCall([runtime](std::string_view message) {
        runtime->debugLog().write(message);
    })
                                : ObjectReportCall());
}

void Runtime::deliver(const std::function<void()>& delivery) {
    try {
        delivery();
    } catch (const std::exception& failure) {
        debugLog().write(std::string("Uncaught failure: ") + failure.what());
    } catch (...) {
        debugLog().write("Uncaught failure of an unknown kind");
    }
}

} // namespace platform
