#pragma once

// Whether the content of each type of data file is handed to its consumer. Off, a file is
// still read and kept in the integration's data, and nothing more.
struct LuIntegrationTrigger {
    bool audio = true;
    bool image = true;
    // Off, no language file is read either.
    bool text = true;
    bool value = true;
    // Off, the listed XML files are not read.
    bool xml = true;
};
