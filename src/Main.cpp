#include "Main.h"

#include "appDef_ZZZ/ZZZCore.h"
#include "appDef_ZZZ/ZZZLoadWatch.h"
#include "appDef_ZZZ/ZZZVal.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "platform/Runtime.h"
#include "plug/element/PlaDialogQueue.h"
#include "plug/load/PlaLoadList.h"
#include "root/Core.h"
#include "root/Def.h"

Main::Main() {
    initClass = ZZZCore::init;
    initValues = {ZZZVal::GAMETHRIVE_ID(), std::string(ZZZVal::GOOGLE_ID)};
}

std::shared_ptr<Main> Main::launch() {
    auto main = std::make_shared<Main>();
    Def::IS_GPU = true;
    // From the start: the framework's own files are the load's too.
    ZZZLoadWatch::start();
    Core::init(platform::runtime().stage(), main);
    return main;
}

namespace {

// The entries of the start-up's trackers, the framework's and the application's, that have not
// completed: what a load that stopped without a report was waiting for.
std::string waitingEntries() {
    std::string names;
    for (const std::shared_ptr<PlaLoadList>* tracker : {&Core::listLoad(), &ZZZCore::listLoad()}) {
        if (!*tracker) {
            continue;
        }
        for (const auto& [name, percent] : (*tracker)->list()) {
            if (percent.toNumber() < 100) {
                names += (names.empty() ? "" : ", ") + name;
            }
        }
    }
    return names;
}

} // namespace

platform::ScreenLayout Main::screenLayout() {
    const std::shared_ptr<platform::Stage>& stage = platform::runtime().stage();
    platform::ScreenLayout layout{stage->stageWidth(), stage->stageHeight(),
                                  ZZZScene::layoutElements()};
    // The dialog on screen, above the rest.
    if (const PlaDialog* dialog = PlaDialogQueue::shown()) {
        for (platform::ScreenLayout::Element& element : dialog->layoutElements()) {
            layout.elements.push_back(std::move(element));
        }
    }
    return layout;
}

int Main::exitStatus(int runStatus, bool headless, std::FILE* errors) {
    if (runStatus != 0 || !headless || ZZZCore::isLoadComplete()) {
        return runStatus;
    }
    const std::string& report = ZZZLoadWatch::report();
    const std::string why = !report.empty()            ? ":\n" + report
                            : waitingEntries().empty() ? std::string()
                                                       : ", waiting for: " + waitingEntries();
    std::fprintf(errors, "zibbo: the application's load did not complete%s\n", why.c_str());
    return 1;
}
