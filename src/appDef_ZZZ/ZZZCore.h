#pragma once

#include "base/object/DynValue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PlaLoadList;

// The application core: takes over when the framework's own data is loaded and runs the
// application's load chain under its tracker: the data index and its typed files, then the
// further files the value file names (animations, fonts, builds), the bitmap fonts and the
// word lists. At 85 % it defines the layers and opens the first one; at 100 % it chooses the
// language, sets up the loader, the social networks and the rating prompt, and defines the
// layers' scenes. The value file addresses the data slots and the load operations by name.
class ZZZCore {
public:
    static constexpr std::string_view NAME = "ZZZ CORE";

    // Called once by the start-up's hand-over.
    static void init();
    static void onPause() {}
    static void onResume() {}
    static void onResumeByConnection(bool) {}
    static void unload() {}

    // The application's value file.
    static const dyn::BagRef& dataValues() { return dataValues_; }
    static const dyn::BagRef& dataAnim() { return dataAnim_; }
    static const dyn::BagRef& dataFont() { return dataFont_; }
    static const dyn::BagRef& dataBuild() { return dataBuild_; }
    // The word lists of every language.
    static const dyn::BagRef& dataList() { return dataList_; }
    // The deployment's identity file (ZZZIdentity reads it).
    static const dyn::BagRef& dataIdentity() { return dataIdentity_; }
    // The data slot of that name, null when the core has none.
    static dyn::BagRef* dataSlot(std::string_view name);
    // The load operation of that name, null when the core has none.
    using LoadOperation = void (*)();
    static LoadOperation loadOperation(std::string_view name);

    // The application tracker, from init on.
    static const std::shared_ptr<PlaLoadList>& listLoad() { return listLoad_; }
    // Whether the 100 % step has run.
    static bool isLoadComplete() { return isLoadComplete_; }

    // The steps of the chain, in the order they may run.
    static void load();
    static void loadValuesComplete();
    static void loadImagesComplete();
    static void loadDataAnim();
    static void loadDataFont();
    static void loadFont();
    static void loadDataBuild();
    static void loadAssetsComplete();
    static void loadAssetsComplete_step2();
    static void loadComplete();
    static void defineAtStart();

    // Forgets the loaded data and the tracker (a new boot, a test).
    static void reset();

private:
    // The picture group of the first layer (its idBitmap).
    static constexpr std::string_view FIRST_LAYER_PICTURES = "scene";

    static DynValue callOf(std::function<void()> operation);
    // The entries of a converted list that stand for its elements, in a stable copy: the calls
    // made for them may change the bag.
    static std::vector<std::pair<std::string, DynValue>> entriesOf(const dyn::BagRef& bag);
    // Completes the tracker's entry.
    static void complete(std::string_view entry);
    // Writes the report of a file of the load that cannot be used, and fails the load with it.
    static void reportBrokenFile(std::string_view function, const DynValue& lines);

    static void defineBeforeLoad();
    static void defineAfterLoad();
    // The social bridge, with the application's Facebook id.
    static void defineConnections();
    // The rating prompt of each launch, in the texts of the current language.
    static void askForRating();
    // Completes the tracker entry once every picture of the groups is in; otherwise the
    // entry stays incomplete and the missing pictures are reported.
    static void completeWhenPicturesAreIn(std::string_view entry,
                                          std::initializer_list<std::string_view> groups);

    static inline dyn::BagRef dataValues_;
    static inline dyn::BagRef dataAnim_;
    static inline dyn::BagRef dataFont_;
    static inline dyn::BagRef dataBuild_;
    static inline dyn::BagRef dataList_;
    static inline dyn::BagRef dataIdentity_;
    static inline std::shared_ptr<PlaLoadList> listLoad_;
    static inline bool isLoadComplete_ = false;
};
