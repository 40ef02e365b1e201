#include "Main.h"

#include "appDef_ZZZ/ZZZCore.h"
#include "appDef_ZZZ/ZZZLoadWatch.h"
#include "appDef_ZZZ/ZZZVal.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "platform/Runtime.h"
#include "root/Core.h"
#include "root/Def.h"

Main::Main() {
    initClass = ZZZCore::init;
    initValues = {ZZZVal::GAMETHRIVE_ID(), std::string(ZZZVal::GOOGLE_ID)};
}

std::shared_ptr<Main> Main::launch() {
    auto main = std::make_shared<Main>();
    Def::IS_GPU = true;
    Core::init(platform::runtime().stage(), main);
    return main;
}

platform::ScreenLayout Main::screenLayout() {
    const std::shared_ptr<platform::Stage>& stage = platform::runtime().stage();
    return {stage->stageWidth(), stage->stageHeight(), ZZZScene::layoutElements()};
}

int Main::exitStatus(int runStatus, bool headless, std::FILE* errors) {
    if (runStatus != 0 || !headless || ZZZCore::isLoadComplete()) {
        return runStatus;
    }
    const std::string& report = ZZZLoadWatch::report();
    std::fprintf(errors, "zibbo: the application's load did not complete%s%s\n",
                 report.empty() ? "" : ":\n", report.c_str());
    return 1;
}
