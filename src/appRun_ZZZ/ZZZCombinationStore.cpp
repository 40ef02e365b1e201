/*
 * Reads an area of storage into rows, sorting out those that cannot be parsed, and makes the
 * random token that goes into new row keys.
 */
#include "appRun_ZZZ/ZZZCombinationStore.h"

#include <cstdio>
#include <random>

ZZZCombinationStore::Read ZZZCombinationStore::read(platform::Storage& storage,
                                                    std::string_view area) {
    Read found;
    for (platform::Storage::Entry& entry : storage.entries(std::string(area))) {
        found.keys.insert(entry.key);
        if (std::optional<Row> row = Row::fromStored(entry.key, entry.value)) {
            found.rows.push_back(std::move(*row));
        } else {
            ++found.damaged;
        }
    }
    return found;
}

std::string ZZZCombinationStore::newToken() {
    std::random_device device;
    char token[16];
    // Pads to eight hexadecimal digits, so 31 becomes "0000001f"; the buffer has room for the
    // terminating zero.
    std::snprintf(token, sizeof token, "%08x", static_cast<unsigned>(device()));
    return token;
}
