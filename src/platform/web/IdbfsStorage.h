#pragma once

#include "platform/sqlite/SqliteStorage.h"

namespace platform {

// The SQLite storage of a browser page, in a folder that the page keeps in IndexedDB (IDBFS,
// mounted and read back before the program starts). Each flush commits to the database, then
// hands the folder to IndexedDB at once; flushes that come while one is being written are
// written together after it. Until IndexedDB has taken a flush, the page asks before it is
// left, and `Module.zibboStorageSaved()` answers false.
class IdbfsStorage : public SqliteStorage {
public:
    IdbfsStorage(const BackendContext& context, std::string file);
    ~IdbfsStorage() override;

protected:
    bool saveChanges(const Batch& batch) override;

private:
    static void synced(void* storage, const char* error);

    BackendContext context_;
};

} // namespace platform
