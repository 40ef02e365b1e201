/*
 * Keeps the animation data shared by the clips and builds clips from it. Data goes in from clip to
 * label to animation, and addAnimation stores each one with a separate bag of options under
 * "param". getNewClip later turns a stored entry into a list of frames and hands it, with a clone
 * of the options, to the new clip. Everything sits in one static bag, which reset() replaces.
 */
#include "plug/element/PlaClip.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuObject.h"
#include "base/object/StaticReset.h"

namespace {

constexpr std::string_view CLASS_NAME = "PlaClip";

// The bag is made on the first call, so code that runs during static initialisation finds it
// ready.
DynValue& clips() {
    static DynValue catalogue = DynValue::bag();
    return catalogue;
}

const StaticReset::Registration forgetsTheCatalogue(&PlaClip::reset);

// The frames of a converted animation: "frame1", "frame2", ... up to the first missing number,
// or its single "frame"; each as image, group (its own or the animation's), number, and the
// offsets it gives.
dyn::List framesOf(const DynValue& animation, const DynValue& group) {
    dyn::List elements;
    for (int number = 1; animation.get("frame" + std::to_string(number)).truthy(); ++number) {
        elements.push_back(animation.get("frame" + std::to_string(number)));
    }
    if (elements.empty() && animation.get("frame").truthy()) {
        elements.push_back(animation.get("frame"));
    }
    dyn::List frames;
    for (const DynValue& element : elements) {
        const DynValue own = element.get("group");
        DynValue frame = DynValue::bag({{"image", element.get("image")},
                                        {"group", own.isNullish() ? group : own},
                                        {"number", element.get("number")}});
        // An offset is set only when the element gives one; otherwise the frame keeps the one in
        // the animation's options, which a frame's own entries override.
        for (const char* key : {"x", "y"}) {
            if (!element.get(key).isNullish()) {
                frame.asBag().set(key, element.get(key));
            }
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

} // namespace

void PlaClip::addAllClip(const DynValue& data) {
    if (data.isBag()) {
        for (const auto& [clipName, animations] : data.asBag()) {
            addAllAnimation(clipName, animations);
        }
    }
}

void PlaClip::addAllAnimation(std::string_view clipName, const DynValue& animations) {
    if (animations.isBag()) {
        for (const auto& [label, animation] : animations.asBag()) {
            addAnimation(clipName, label, animation);
        }
    }
}

void PlaClip::addAnimation(std::string_view clipName, std::string_view label,
                           const DynValue& animation) {
    DynValue& clip = clips().asBag()[clipName];
    if (!clip.isBag()) {
        clip = DynValue::bag();
    }
    PropertyBag entries = animation.isBag() ? animation.asBag() : PropertyBag();
    // The options are copied before "param" is added, so the bag doesn't contain itself, and the
    // change to `loop` leaves the entry's own value as it came.
    DynValue options = DynValue::bag(entries);
    options.asBag().set("loop", options.get("loop").looseEquals(1));
    entries.set("param", options);
    clip.asBag().set(label, DynValue::bag(std::move(entries)));
}

void PlaClip::addAnimationParam(std::string_view clipName, std::string_view label,
                                const DynValue& param) {
    // An unknown clip and an unknown label both end here as something other than a bag, so one
    // test covers both.
    const DynValue options = clips().get(clipName).get(label).get("param");
    if (!options.isBag()) {
        LuMisc::tError(CLASS_NAME, "addAnimationParam",
                       "Le clip «" + std::string(clipName) + "» ou l'animation «" +
                           std::string(label) + "» n'existe pas.");
        return;
    }
    LuObject::defineByDefault(options, param);
}

std::shared_ptr<PlaClip> PlaClip::getNewClip(std::string_view clipName,
                                             const std::shared_ptr<PlaLayer>& layer) {
    auto clip = std::make_shared<PlaClip>(layer);
    const DynValue animations = clips().get(clipName);
    if (!animations.isBag()) {
        LuMisc::tError(CLASS_NAME, "getNewClip",
                       "Le clip «" + std::string(clipName) + "» n'existe pas.");
        return clip;
    }
    for (const auto& [label, animation] : animations.asBag()) {
        // The clip writes into the options it is given, such as the `id`, so it gets a clone;
        // otherwise those changes would reach the catalogue and later clips.
        const DynValue options = LuObject::getClone(animation.get("param"));
        clip->addAnimation(label, framesOf(animation, options.get("group")), options);
    }
    return clip;
}

const DynValue& PlaClip::catalogue() {
    return clips();
}

void PlaClip::reset() {
    clips() = DynValue::bag();
}
