/*
 * Creates, updates and takes away the two displays shown while the application waits: a splash
 * with a progress bar, and a loader text. Public calls first look at Def::IS_GPU where the two
 * displays differ, and hand over to a classic counterpart when it is off. On the GPU path,
 * applySplash() leaves its containers and options in static members that the progress and removal
 * calls read later, and applyLoader() does the same for the text that showLoader() attaches. Calls
 * made before the matching apply find nothing stored and do nothing.
 */
#include "plug/element/PlaStandardElement.h"

#include "display/DisplayObjectContainer.h"
#include "display/TextField.h"
#include "plug/load/PlaLoadList.h"
#include "root/Def.h"
#include "root/gpu/PlaSpriteStr.h"
#include "root/object/PlaChild.h"
#include "root/object/PlaScreenValue.h"
#include "vexa/bilumoStr/Lu2StrImage.h"
#include "vexa/lumo/core/LuObject.h"
#include "base/object/FunctionValue.h"
#include "base/object/StaticReset.h"

namespace {

const StaticReset::Registration forgetsTheWaitingDisplays(&PlaStandardElement::reset);

constexpr std::string_view SPLASH_GROUP = "global";
constexpr std::string_view SPLASH_IMAGE = "loading_image";
constexpr std::string_view SPLASH_BAR = "loading_bar";
constexpr std::string_view TEXTURE_KEY = "texture";
// The bar's clip width before the first progress.
constexpr double INITIAL_CLIP_WIDTH = 100;

// Made on first use and shared by the classic display; reset() puts a new one in its place, so a
// pointer copied earlier still refers to the old one.
std::shared_ptr<PlaChild>& splashChild() {
    static std::shared_ptr<PlaChild> child = std::make_shared<PlaChild>();
    return child;
}

std::shared_ptr<PlaChild>& loaderChild() {
    static std::shared_ptr<PlaChild> child = std::make_shared<PlaChild>();
    return child;
}

double screenWidth() {
    return Def::SCREEN ? Def::SCREEN->stageWidth() : 0;
}

double screenHeight() {
    return Def::SCREEN ? Def::SCREEN->stageHeight() : 0;
}

// Reads back the picture that applySplash() stored in the container's parameters.
std::shared_ptr<Lu2StrImage> imageOf(const PlaSpriteStr& container) {
    return container.param()->get(TEXTURE_KEY).as<Lu2StrImage>();
}

} // namespace

const std::shared_ptr<PlaChild>& PlaStandardElement::splash() {
    return splashChild();
}

const std::shared_ptr<PlaChild>& PlaStandardElement::loader() {
    return loaderChild();
}

void PlaStandardElement::applySplash(const DynValue& pClass, const Container& parent,
                                     const std::shared_ptr<PlaLoadList>& loader,
                                     const DynValue& paramStr) {
    const DynValue options = LuObject::defineByDefault(
        paramStr.isBag() ? paramStr : DynValue(), DynValue::bag({{"xShift", 0}, {"yShift", 0}}));
    const DynValue& mode = options.get("mode");
    // The classic splash is made whatever the mode says; only the GPU path reads it.
    if (!Def::IS_GPU) {
        applyClassicSplash(pClass, parent);
    } else if (pClass.truthy() && parent && (mode.isNullish() || mode.text() == "horizontal")) {
        auto image = std::make_shared<PlaSpriteStr>();
        auto bar = std::make_shared<PlaSpriteStr>();
        const std::shared_ptr<Lu2StrImage> picture = image->applyImage(SPLASH_IMAGE, SPLASH_GROUP);
        const std::shared_ptr<Lu2StrImage> strip = bar->applyImage(SPLASH_BAR, SPLASH_GROUP);
        parent->addChild(image);
        parent->addChild(bar);
        // Kept under this key so that removeSplash() can find the picture again through imageOf().
        image->param()->set(TEXTURE_KEY, DynValue(picture));
        bar->param()->set(TEXTURE_KEY, DynValue(strip));

        // The loading image's size places both.
        const double x = screenWidth() / 2 - picture->width() / 2;
        const double y = screenHeight() / 2 - picture->height() / 2;
        // The pictures are moved inside their containers, which stay where they are. On a stage
        // 1280 wide a picture of 400 goes to x = 440, and the bar starts there too, plus its
        // shift.
        picture->setX(x);
        picture->setY(y);
        strip->setX(x + options.get("xShift").toNumber());
        strip->setY(y + options.get("yShift").toNumber());

        // The bar's full width, which displaySplashLoadProgress() takes its percentage of.
        options.asBag().set("initWidth", bar->width());
        bar->setClipRect(
            display::Rectangle{strip->x(), strip->y(), INITIAL_CLIP_WIDTH, bar->height()});
        splashImage_ = image;
        splashBar_ = bar;
        splashOptions_ = options;
    }
    // Registered even when no splash was made; a progress call then finds no bar on the GPU path
    // and returns. The function captures nothing, as it works on the static members.
    if (loader) {
        loader->addCallProgress(DynValue(
            makeFunction([](DynValue value) { displaySplashLoadProgress(value.toNumber()); })));
    }
}

void PlaStandardElement::displaySplashLoadProgress(double value) {
    if (!Def::IS_GPU) {
        displayClassicProgress(value);
        return;
    }
    if (!splashBar_ || !splashBar_->clipRect()) {
        return;
    }
    display::Rectangle clip = *splashBar_->clipRect();
    // Always a share of the full width, not of the current clip: with 600, a value of 25 gives
    // 150. The value is not clamped, and the first call replaces the initial clip width, even with
    // a smaller one.
    clip.width = splashOptions_.get("initWidth").toNumber() * value / 100;
    splashBar_->setClipRect(clip);
}

void PlaStandardElement::removeSplash() {
    if (!Def::IS_GPU) {
        removeClassicSplash();
        return;
    }
    if (!splashImage_ || !splashBar_) {
        return;
    }
    // The list holds copies of the shared pointers, so the containers stay alive while they are
    // moved within their parent. The static members keep them afterwards too.
    for (const std::shared_ptr<PlaSpriteStr>& container : {splashImage_, splashBar_}) {
        if (const std::shared_ptr<Lu2StrImage> image = imageOf(*container)) {
            image->removeFromParent();
        }
        if (display::DisplayObjectContainer* parent = container->parent()) {
            parent->addChild(container);
        }
    }
}

void PlaStandardElement::applyLoader(const DynValue& pClass, const Container& parent,
                                     const DynValue& paramStr) {
    if (!Def::IS_GPU) {
        applyClassicLoader(pClass, parent);
        return;
    }
    // Options the caller gives win over these defaults; anything but a bag counts as no options.
    const DynValue options = LuObject::defineByDefault(
        paramStr.isBag() ? paramStr : DynValue(),
        DynValue::bag(
            {{"width", 500}, {"height", 250}, {"font", "default"}, {"size", 100}, {"color", 0}}));
    auto field = std::make_shared<display::TextField>(
        options.get("width").toNumber(), options.get("height").toNumber(), "",
        options.get("font").text(), options.get("size").toNumber(),
        static_cast<std::uint32_t>(options.get("color").toNumber()));
    field->setBatchable(true);
    field->setX(screenWidth() / 2 - field->width() / 2);
    field->setY(screenHeight() / 2 - field->height() / 2);
    // An earlier loader is taken off the screen first, since nothing here would refer to it once
    // it is replaced. The new one stays hidden until showLoader(), even if the old one was
    // showing.
    if (loaderStrText_) {
        loaderStrText_->removeFromParent();
    }
    loaderStrText_ = field;
    // Held weakly, so the loader does not keep the layers' container alive.
    loaderParent_ = parent;
}

void PlaStandardElement::showLoader(bool state) {
    if (!Def::IS_GPU) {
        showClassicLoader(state);
        return;
    }
    if (!loaderStrText_) {
        return;
    }
    // Whether it is shown is read from the display tree rather than kept in a flag, so it stays
    // right when something else detaches the field.
    const bool shown = loaderStrText_->parent() != nullptr;
    if (state && !shown) {
        const Container parent = loaderParent_.lock();
        // The text goes into the parent's own parent, to lie beside the layers instead of among
        // them. If the parent is gone or is not attached to anything, nothing is shown.
        if (display::DisplayObjectContainer* holder = parent ? parent->parent() : nullptr) {
            holder->addChild(loaderStrText_);
        }
    } else if (!state && shown) {
        loaderStrText_->removeFromParent();
    }
}

void PlaStandardElement::removeLoader() {
    if (!Def::IS_GPU) {
        removeClassicLoader();
        return;
    }
    // Only detached: the field and its parent are remembered, so showLoader() can bring it back
    // without another applyLoader().
    if (loaderStrText_) {
        loaderStrText_->removeFromParent();
    }
}

// Drops the references without detaching anything from the display tree. Later GPU calls then do
// nothing until a splash or loader is applied again.
void PlaStandardElement::reset() {
    splashImage_.reset();
    splashBar_.reset();
    splashOptions_ = DynValue();
    loaderStrText_.reset();
    loaderParent_.reset();
    splashChild() = std::make_shared<PlaChild>();
    loaderChild() = std::make_shared<PlaChild>();
}
