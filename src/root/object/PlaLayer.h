#pragma once

#include "base/object/FrameworkObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class LuTransitionValue;
class PlaLayerGroup;

// One screenful of content: its root container, texture group, event group, music, named
// transitions and the behaviour of its scene class. The layer manager opens and closes it;
// the layer holds the state and answers the manager's questions.
class PlaLayer : public FrameworkObject {
public:
    // The eight callbacks, each read from an explicit call value or the scene class's
    // operation of the fixed name.
    enum class Callback { Open, Load, Display, Close, Unload, Pause, Resume, ResumeByConnection };
    static constexpr std::size_t CALLBACK_COUNT = 8;

    // A sound played once between loading and showing.
    struct Jingle {
        std::string sound;
        std::string group;
    };

    // Creates the layer from the options of PlaLayerManager::addLayer and binds its scene
    // class to it.
    static std::shared_ptr<PlaLayer> create(std::string name,
                                            const std::shared_ptr<PlaLayerGroup>& group,
                                            const DynValue& param = {});

    std::string_view kindName() const override { return "PlaLayer"; }
    // The fields and callbacks by name, none written, and the operations; other names are
    // free properties.
    const MemberTable& members() const override;

    // The option and accessor name ("callOpen") and the scene class operation ("onOpen").
    static std::string_view callbackName(Callback callback);
    static std::string_view callbackOperation(Callback callback);

    const std::string& name() const { return name_; }
    std::shared_ptr<PlaLayerGroup> group() const { return group_.lock(); }
    // The layer's own depth, or its group's when it has none (-1).
    int depth() const;
    const std::string& idBitmap() const { return idBitmap_; }
    const std::string& idEvent() const { return idEvent_; }
    const std::string& idMusic() const { return idMusic_; }
    // The root container, added to and taken from the display by the manager.
    const DynValue& target() const { return target_; }
    const dyn::ObjectRef& classSource() const { return classSource_; }
    // The explicit call value, else the scene class's operation found now, else undefined.
    DynValue call(Callback callback) const;
    const std::optional<Jingle>& audioJingle() const { return audioJingle_; }
    bool isOpen() const { return isOpen_; }
    void setIsOpen(bool open) { isOpen_ = open; }
    bool isFirstOpen() const { return isFirstOpen_; }
    void isNotFirstOpen() { isFirstOpen_ = false; }

    // Images still loading for this opening; only the classic display counts them.
    int numberBitmap() const { return numberBitmap_; }
    void setNumberBitmap(int count) { numberBitmap_ = count; }
    void addNumberBitmap(int count) { numberBitmap_ += count; }
    void removeOneNumberBitmap() { --numberBitmap_; }
    bool hasBitmapToLoad() const { return numberBitmap_ > 0; }
    // The classic image manager's per-layer requests, loaded at each opening and released at
    // each close; empty in the GPU display. Entries are bags: {contain, name, group} and
    // {name, group}.
    const DynValue& listBitmapContain() const { return listBitmapContain_; }
    const DynValue& listBitmap() const { return listBitmap_; }
    // Registers `contain` with the classic image manager as a place for the picture `name` of
    // `group`, and requests it at each opening.
    void addBitmapContain(const DynValue& contain, std::string_view name, std::string_view group);
    // Unregisters it and drops its first request.
    void removeBitmapContain(const DynValue& contain, std::string_view name,
                             std::string_view group);
    // Requests the picture itself at each opening, loaded whether shown or not.
    void addBitmap(std::string_view name, std::string_view group);
    void removeBitmap(std::string_view name, std::string_view group);

    // The transition stored under `id`; for an unknown id, a report and a stand-by transition
    // that moves nothing.
    std::shared_ptr<LuTransitionValue> getTransition(std::string_view id) const;
    // The id whose reverse id is `id`, or the empty text.
    std::string getTransitionReverse(std::string_view id) const;
    // Stores the transition, records `id` as the one to close with when a layer of the group
    // opens with `idReverse`, and turns the words "screen" and "-screen" of its values into
    // the screen's size now.
    void addTransition(std::string_view id, std::string_view idReverse,
                       const std::shared_ptr<LuTransitionValue>& transition);

    // The one-shot calls of an opening: once the images are ready, once it has arrived.
    const DynValue& callCompleteThisTime() const { return callCompleteThisTime_; }
    const DynValue& callDisplayThisTime() const { return callDisplayThisTime_; }
    void setCallCompleteThisTime(DynValue value = {}) { callCompleteThisTime_ = std::move(value); }
    void setCallDisplayThisTime(DynValue value = {}) { callDisplayThisTime_ = std::move(value); }
    // With a sound name, the jingle of the next opening; with none, no jingle.
    void setAudioJingle(std::string_view sound = "", std::string_view group = "");

    // A transition "zoomIn" of the root to `scale` on both axes that brings the layer's point
    // (x, y) to the centre of the reference stage (-1: the centre itself).
    void zoomIn(double scale = 2, double x = -1, double y = -1, double steps = 10,
                const DynValue& speed = {}, const DynValue& call = {});
    // The same transition name, back to the origin and scale 1.
    void zoomOut(double steps = 10, const DynValue& speed = {}, const DynValue& call = {});
    // Replaces each id unless its argument is "none".
    void setIds(std::string_view idMusic = "none", std::string_view idBitmap = "none",
                std::string_view idEvent = "none");

    // The manager's count of the opening and closing chains of this layer: a chain step runs
    // only while its chain is the layer's latest, so a late completion of an abandoned chain
    // changes nothing.
    std::uint64_t startChain() { return ++chain_; }
    bool isChain(std::uint64_t chain) const { return chain == chain_; }

    // Drops what the layer holds (scene class, root and its children, calls, transitions), for
    // a reset.
    void release();

private:
    PlaLayer(std::string name, const std::shared_ptr<PlaLayerGroup>& group, const DynValue& param);
    void bindSceneClass();

    std::string name_;
    std::weak_ptr<PlaLayerGroup> group_;
    int depth_ = -1;
    std::string idBitmap_;
    std::string idEvent_;
    std::string idMusic_;
    DynValue target_;
    dyn::ObjectRef classSource_;
    std::array<DynValue, CALLBACK_COUNT> calls_;
    std::optional<Jingle> audioJingle_;
    bool isOpen_ = false;
    bool isFirstOpen_ = true;
    int numberBitmap_ = 0;
    DynValue listBitmapContain_ = DynValue::list();
    DynValue listBitmap_ = DynValue::list();
    PropertyBag transitions_;
    PropertyBag reverseIds_;
    DynValue callCompleteThisTime_;
    DynValue callDisplayThisTime_;
    std::uint64_t chain_ = 0;
};
