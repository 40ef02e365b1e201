#pragma once

#include "Main.h"
#include "root/Core.h"
#include "root/Def.h"
#include "root/gpu/DefStr.h"
#include "root/object/PlaLayer.h"
#include "root/object/PlaLayerGroup.h"
#include "root/process/PlaLayerManager.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuTransitionValue.h"
#include "base/object/FunctionValue.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The start-up as far as the layers need it (screen measured at 1280 x 800, events taken
// over, the GPU root with its layers container), and scene classes that write what is called
// on them into one journal.
class LayerFixture : public testing::Test {
protected:
    void SetUp() override {
        Def::IS_GPU = true; // as the entry object sets it
        Core::init(runtime.stage(), main);
        runtime.stepFrame(); // the GPU root is created
        ASSERT_TRUE(DefStr::ROOT);
    }
    void TearDown() override { Core::reset(); }

    // A scene class offering setLayer, define, defineBeforeLoad and the eight callbacks; each
    // writes label + "." + operation (with its arguments) into the journal.
    std::shared_ptr<PlainObject> scene(const std::string& label, const DynValue& id = {}) {
        auto made = std::make_shared<PlainObject>("TestScene");
        if (!id.isUndefined()) {
            made->setProperty("ID", id);
        }
        made->setProperty("layer", DynValue::null());
        std::weak_ptr<PlainObject> weak = made;
        made->setProperty("setLayer", DynValue(makeFunction([weak](DynValue layer) {
                              if (auto self = weak.lock()) {
                                  self->setProperty("layer", layer);
                              }
                          })));
        for (const char* operation :
             {"define", "defineBeforeLoad", "onOpen", "onLoad", "onDisplay", "onClose", "onUnload",
              "onPause", "onResume", "onResumeByConnection"}) {
            made->setProperty(operation, noting(label + "." + operation));
        }
        return made;
    }

    // A call value that writes `label` and its arguments into the journal.
    DynValue noting(std::string label) {
        return DynValue(makeVariadicFunction([this, label](const dyn::List& arguments) {
            journal.push_back(arguments.empty() ? label
                                                : label + " " + DynValue::list(arguments).text());
            return DynValue();
        }));
    }

    // The "open" transition of the application: from one screen height above, reverse "open".
    static void addOpenTransition(const std::shared_ptr<PlaLayer>& layer) {
        layer->addTransition("open", "open",
                             std::make_shared<LuTransitionValue>(DynValue::bag({{"y", "-screen"}}),
                                                                 DynValue::bag({{"y", 0}})));
    }

    // The root containers shown in the layers container, in order.
    static std::vector<dyn::ObjectRef> shownRoots() {
        std::vector<dyn::ObjectRef> roots;
        for (std::size_t index = 0; index < DefStr::ROOT->numChildren(); ++index) {
            roots.push_back(DefStr::ROOT->childAt(index));
        }
        return roots;
    }

    // The root containers of `layers`, in order.
    static std::vector<dyn::ObjectRef>
    rootsOf(const std::vector<std::shared_ptr<PlaLayer>>& layers) {
        std::vector<dyn::ObjectRef> roots;
        for (const auto& layer : layers) {
            roots.push_back(layer->target().objectRef());
        }
        return roots;
    }

    TestRuntime runtime;
    std::shared_ptr<Main> main = std::make_shared<Main>();
    std::vector<std::string> journal;
};
