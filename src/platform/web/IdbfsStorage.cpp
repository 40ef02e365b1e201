#include "platform/web/IdbfsStorage.h"

#include <emscripten.h>

namespace platform {

namespace {

// Hands the page's IDBFS folders to IndexedDB, one write at a time; a flush that comes during
// a write is written after it. Each write ends with `done(storage, error)`, a
// void(void*, const char*), the error null on success.
EM_JS(void, startSync, (void* done, void* storage), {
    const sync = Module['zibboStorageSync'] =
        Module['zibboStorageSync'] ||
        {running : false, again : false, run : function(){sync.running = true;
    sync.again = false;
    FS.syncfs(
        false, function(error) {
            sync.running = false;
            if (sync.storage) {
                const text = error ? String(error) : null;
                const pointer = text ? stringToNewUTF8(text) : 0;
                dynCall('vii', sync.done, [ sync.storage, pointer ]);
                if (pointer)
                    _free(pointer);
            }
            if (sync.again)
                sync.run();
        });
        }
};
sync.done = done;
sync.storage = storage;
if (!sync.installed) {
    sync.installed = true;
    Module['zibboStorageSaved'] = function() {
        return !sync.running && !sync.again;
    };
    window.addEventListener(
        'beforeunload', function(event) {
            if (sync.running || sync.again)
                event.preventDefault();
        });
}
if (sync.running) {
    sync.again = true;
} else {
    sync.run();
}
});

// Later writes report to nobody.
EM_JS(void, forgetSync, (), {
    if (Module['zibboStorageSync'])
        Module['zibboStorageSync'].storage = 0;
});

} // namespace

IdbfsStorage::IdbfsStorage(const BackendContext& context, std::string file)
    : SqliteStorage(context, std::move(file)), context_(context) {}

IdbfsStorage::~IdbfsStorage() {
    forgetSync();
}

bool IdbfsStorage::saveChanges(const Batch& batch) {
    if (!SqliteStorage::saveChanges(batch)) {
        return false;
    }
    if (!inMemory()) {
        startSync(reinterpret_cast<void*>(&IdbfsStorage::synced), this);
    }
    return true;
}

void IdbfsStorage::synced(void* storage, const char* error) {
    if (error) {
        static_cast<IdbfsStorage*>(storage)->context_.log(
            std::string("zibbo: the storage did not reach IndexedDB: ") + error);
    }
}

} // namespace platform
