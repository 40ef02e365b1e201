#include "Main.h"

#include "appDef_ZZZ/ZZZCore.h"
#include "appDef_ZZZ/ZZZVal.h"
#include "platform/Runtime.h"
#include "root/Core.h"
#include "root/Def.h"

Main::Main()
    : initClass(ZZZCore::init), initValues{ZZZVal::GAMETHRIVE_ID(),
                                           std::string(ZZZVal::GOOGLE_ID)} {}

std::shared_ptr<Main> Main::launch() {
    auto main = std::make_shared<Main>();
    Def::IS_GPU = true;
    Core::init(platform::runtime().stage(), main);
    return main;
}
