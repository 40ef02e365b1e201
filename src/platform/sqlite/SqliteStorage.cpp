#include "platform/sqlite/SqliteStorage.h"

namespace platform {

SqliteStorage::SqliteStorage(const BackendContext& context) : context_(context) {}

} // namespace platform
