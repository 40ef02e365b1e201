#pragma once

// The application core: takes over when the framework's own data is loaded.
class ZZZCore {
public:
    static void init();
};
