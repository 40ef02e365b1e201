/*
 * Publishes a layer's getters and operations by name, translating between dynamic values and the
 * typed methods of PlaLayer. Reads go through read-only entries, so state changes by name pass
 * through the operations; the open flag has no operation, since the manager sets it along with its
 * lists. Missing objects and empty results come out as null. Arguments left out are filled in
 * here, because a call by name does not get the C++ defaults.
 */
#include "root/object/PlaLayer.h"
#include "root/object/PlaLayerGroup.h"
#include "vexa/lumo/core/LuTransitionValue.h"

// The layer by name: its fields and the eight callback accessors, none of them written, and
// its operations.
const MemberTable& PlaLayer::members() const {
    using Layer = PlaLayer;
    // One table serves the layers, built at the first call. The entries take the layer as a
    // parameter for that reason and must not capture a particular one.
    static const PropertyTable<Layer> table = [] {
        PropertyTable<Layer> t;
        t.member<&Layer::name>("name")
            .readOnly(
                "group",
                [](const Layer& l) { return l.group() ? DynValue(l.group()) : DynValue::null(); })
            .member<&Layer::depth>("depth")
            .member<&Layer::idBitmap>("idBitmap")
            .member<&Layer::idEvent>("idEvent")
            .member<&Layer::idMusic>("idMusic")
            .member<&Layer::target>("target")
            .readOnly("classSource",
                      [](const Layer& l) {
                          // An empty reference is turned into an explicit null, so a reader can
                          // tell a layer without a scene class by a plain null test.
                          return l.classSource() ? DynValue(l.classSource()) : DynValue::null();
                      })
            .readOnly("audioJingle",
                      [](const Layer& l) {
                          // The jingle is flattened to a list of two texts, sound first and group
                          // second; the struct itself has no form by name.
                          return l.audioJingle() ? DynValue::list({l.audioJingle()->sound,
                                                                   l.audioJingle()->group})
                                                 : DynValue::null();
                      })
            .member<&Layer::isOpen>("isOpen")
            .member<&Layer::isFirstOpen>("isFirstOpen")
            .member<&Layer::numberBitmap>("numberBitmap")
            .member<&Layer::hasBitmapToLoad>("hasBitmapToLoad")
            .member<&Layer::listBitmapContain>("listBitmapContain")
            .member<&Layer::listBitmap>("listBitmap")
            .member<&Layer::callCompleteThisTime>("callCompleteThisTime")
            .member<&Layer::callDisplayThisTime>("callDisplayThisTime");
        // Relies on the Callback values running from 0 without gaps and on CALLBACK_COUNT matching
        // them. A callback added to the enum without raising the count would get no entry here.
        for (std::size_t index = 0; index < CALLBACK_COUNT; ++index) {
            const auto callback = static_cast<Callback>(index);
            // The callback is captured by value because the loop variable is gone when the entry
            // is read. The layer is asked at each read, so an operation that the scene class gains
            // later is found.
            t.readOnly(std::string(callbackName(callback)),
                       [callback](const Layer& l) { return l.call(callback); });
        }
        t.operation("getTransition",
                    [](Layer& l, DynValue id) { return DynValue(l.getTransition(id.text())); })
            .operation("getTransitionReverse",
                       [](Layer& l, DynValue id) {
                           // The method reports an unknown reverse id as an empty text; by name it
                           // becomes null.
                           const std::string found = l.getTransitionReverse(id.text());
                           return found.empty() ? DynValue::null() : DynValue(found);
                       })
            .operation("addTransition",
                       [](Layer& l, DynValue id, DynValue idReverse, DynValue transition) {
                           l.addTransition(id.text(), idReverse.text(),
                                           transition.as<LuTransitionValue>());
                       })
            .operation(
                "setCallCompleteThisTime",
                [](Layer& l, DynValue value) { l.setCallCompleteThisTime(value); }, 0)
            .operation(
                "setCallDisplayThisTime",
                [](Layer& l, DynValue value) { l.setCallDisplayThisTime(value); }, 0)
            .operation(
                "setAudioJingle",
                [](Layer& l, DynValue sound, DynValue group) {
                    // A falsy sound becomes the empty name, which clears the jingle. The group is
                    // tested only for null or undefined, so other values are passed on as their
                    // text.
                    l.setAudioJingle(sound.truthy() ? sound.text() : "",
                                     group.isNullish() ? "" : group.text());
                },
                0)
            .operation("setNumberBitmap",
                       [](Layer& l, DynValue count) {
                           // The cast drops the fraction, so 2.9 counts as 2 images.
                           l.setNumberBitmap(static_cast<int>(count.toNumber()));
                       })
            .operation("addNumberBitmap",
                       [](Layer& l, DynValue count) {
                           l.addNumberBitmap(static_cast<int>(count.toNumber()));
                       })
            .operation("removeOneNumberBitmap", [](Layer& l) { l.removeOneNumberBitmap(); })
            .operation("isNotFirstOpen", [](Layer& l) { l.isNotFirstOpen(); })
            .operation("addBitmapContain",
                       [](Layer& l, DynValue contain, DynValue name, DynValue group) {
                           // The container is passed on as the value itself, while the picture and
                           // its group are reduced to text.
                           l.addBitmapContain(contain, name.text(), group.text());
                       })
            .operation("removeBitmapContain",
                       [](Layer& l, DynValue contain, DynValue name, DynValue group) {
                           l.removeBitmapContain(contain, name.text(), group.text());
                       })
            .operation("addBitmap", [](Layer& l, DynValue name,
                                       DynValue group) { l.addBitmap(name.text(), group.text()); })
            .operation("removeBitmap",
                       [](Layer& l, DynValue name, DynValue group) {
                           l.removeBitmap(name.text(), group.text());
                       })
            .operation(
                "zoomIn",
                [](Layer& l, DynValue scale, DynValue x, DynValue y, DynValue steps, DynValue speed,
                   DynValue call) {
                    // The fallbacks repeat the defaults declared in the header and must change
                    // with them. A call with scale 3 alone zooms to 3 around the stage centre,
                    // since x and y become -1, in 10 steps. A given 0 is kept, because only null
                    // and undefined are replaced.
                    l.zoomIn(scale.isNullish() ? 2 : scale.toNumber(),
                             x.isNullish() ? -1 : x.toNumber(), y.isNullish() ? -1 : y.toNumber(),
                             steps.isNullish() ? 10 : steps.toNumber(), speed, call);
                },
                0)
            .operation(
                "zoomOut",
                [](Layer& l, DynValue steps, DynValue speed, DynValue call) {
                    // The same default of 10 steps as in the header; speed and call go through as
                    // they are, even undefined.
                    l.zoomOut(steps.isNullish() ? 10 : steps.toNumber(), speed, call);
                },
                0)
            .operation(
                "setIds",
                [](Layer& l, DynValue idMusic, DynValue idBitmap, DynValue idEvent) {
                    // Maps a missing id to the word that setIds reads as no change. With only the
                    // second argument given as "menu", the texture group becomes "menu" while
                    // music and events stay. An empty text is not missing and goes through as the
                    // new id.
                    auto orNone = [](const DynValue& id) {
                        return id.isNullish() ? std::string("none") : id.text();
                    };
                    // The order is music, bitmap, event; all three are texts, so a swap would
                    // compile unnoticed.
                    l.setIds(orNone(idMusic), orNone(idBitmap), orNone(idEvent));
                },
                0);
        return t;
    }();
    return table;
}
