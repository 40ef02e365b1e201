#include "Main.h"

std::shared_ptr<Main> Main::launch() { return std::make_shared<Main>(); }
