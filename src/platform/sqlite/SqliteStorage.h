#pragma once

#include "platform/BackendContext.h"
#include "platform/Storage.h"

namespace platform {

// Local storage in one SQLite database file.
class SqliteStorage : public Storage {
public:
    explicit SqliteStorage(const BackendContext& context);

private:
    BackendContext context_;
};

} // namespace platform
