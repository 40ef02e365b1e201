/*
 * Runs the middle of the load chain: it reads the files named by the value file's lists and hands
 * their contents to data slots or to the animation, font and picture managers. A step takes a copy
 * of its list, starts one load per entry and finishes in the callbacks. Where several files share
 * one tracker entry, the callbacks share a CountDown, so the last file used completes it and a
 * file that cannot be used may leave it incomplete. An empty list completes its entry at once, as
 * no callback would. loadDataFont comes before loadFont, which needs the pages it loads.
 */
#include "appDef_ZZZ/ZZZCore.h"
#include "appDef_ZZZ/ZZZEntryFile.h"
#include "appDef_ZZZ/ZZZVal.h"
#include "plug/load/PlaLoadList.h"
#include "vexa/bilumoStr/Lu2StrAnimator.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrIntegration.h"
#include "vexa/bilumoStr/Lu2StrText.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/data/LuIntegration.h"
#include "vexa/lumo/media/LuImage.h"
#include "vexa/lumo/media/LuXML.h"

#include <utility>
#include <vector>

// The application's further data files: those the value file names, then the sprite sheets,
// the bitmap fonts and the builds they name in turn.

namespace {

// Counts down the files of one tracker entry and completes it with the last.
class CountDown {
public:
    CountDown(std::string entry, std::size_t count) : entry_(std::move(entry)), count_(count) {}
    void one() {
        // The count is tested before it is lowered because it is unsigned and would wrap below 0.
        // With three files the calls leave 2, 1 and 0, and the third completes the entry; calls
        // after that do nothing.
        if (count_ > 0 && --count_ == 0 && ZZZCore::listLoad()) {
            ZZZCore::listLoad()->completeLoad(entry_);
        }
    }

private:
    std::string entry_;
    std::size_t count_;
};

} // namespace

void ZZZCore::loadValuesComplete() {
    const DynValue xml = dataValues_->get("xml");
    if (xml.isBag()) {
        for (const auto& [key, entry] : entriesOf(xml.bagRef())) {
            const auto file = ZZZEntryFile::named("xml", key, entry, "path", "loadValuesComplete");
            if (!file) {
                // The missing path has already failed the load; the other entries are still read,
                // so that their own problems are reported too.
                continue;
            }
            // Path and entry are captured by copy, since the callback may run after this turn of
            // the loop has ended.
            auto received = [path = *file, entry = entry](DynValue data) {
                const std::string target = entry.get("target").text();
                // A missing slot or data that is not a bag is reported here, but the call and the
                // completion below still take place.
                if (dyn::BagRef* slot = dataSlot(target); slot && data.isBag()) {
                    *slot = data.bagRef();
                } else {
                    LuMisc::tError(
                        NAME, "loadAssetsComplete",
                        DynValue::list({"Le XML au chemin : " + path + " a bien été chargé.",
                                        "mais le script principal ne possède pas "
                                        "d'objet au nom " +
                                            target + " pour recevoir les données."}));
                }
                // Runs after the slot is filled, because an operation such as loadDataAnim reads
                // its list from there.
                const DynValue call = entry.get("call");
                if (call.truthy()) {
                    if (LoadOperation operation = loadOperation(call.text())) {
                        operation();
                    } else {
                        LuMisc::tError(
                            NAME, "loadAssetsComplete",
                            DynValue::list({"Le XML au chemin : " + path + " a bien été chargé.",
                                            "mais le script principal ne possède "
                                            "pas de fonction " +
                                                call.text() + "() à appeler."}));
                    }
                }
                // Comes last, so that entries the operation adds to the tracker, such as
                // "animationSpriteSheets", are there before this one completes.
                complete(entry.get("load").text());
            };
            LuXML::load(*file, makeFunction(received),
                        DynValue::bag({{"conversion", entry.get("conversion")}}));
        }
    }
    // Does not wait for the files started above: each completes the tracker entry named by its own
    // "load" attribute.
    complete("values");
}

void ZZZCore::loadImagesComplete() {
    // Registered first: the completion may carry the tracker over 85 %, which loads "UI".
    Lu2StrIntegration::defineTexture(LuIntegration::listData().get("image"), DynValue::bag());
    // The pictures of the first opening are read and decoded, straight into their textures,
    // while the rest of the chain loads; its loads then find them ready, in the order and at
    // the moments they always come.
    Lu2StrBitmap::readAhead(ZZZVal::BITMAP_GLOBAL);
    Lu2StrBitmap::readAhead(FIRST_LAYER_PICTURES);
    complete("bitmapData");
}

void ZZZCore::loadDataAnim() {
    // Added before the list is looked at, since the branch for an empty list completes it as well.
    listLoad_->addLoad("animationSpriteSheets");
    std::vector<DynValue> sheets;
    for (const auto& [key, entry] : entriesOf(dataAnim_)) {
        // Entries without a path or an idAnimation are left out before counting: of three entries
        // with one lacking, the count starts at 2 and can still reach 0.
        if (!entry.get("path").isNullish() && !entry.get("idAnimation").isNullish()) {
            sheets.push_back(entry);
        }
    }
    if (sheets.empty()) {
        complete("animationSpriteSheets");
        return;
    }
    // The callbacks hold the counter together, which keeps it alive after this method returns.
    auto countDown = std::make_shared<CountDown>("animationSpriteSheets", sheets.size());
    for (const DynValue& sheet : sheets) {
        auto received = [sheet, countDown](DynValue document) {
            Lu2StrAnimator::addAtlas(sheet.get("name").text(), sheet.get("idAnimation").text(),
                                     sheet.get("idImage").text(), sheet.get("groupImage").text(),
                                     document);
            countDown->one();
        };
        // The sheet's document goes to the callback through "callXML"; no conversion is asked for,
        // unlike the value and build lists.
        LuXML::load(sheet.get("path").text(), {},
                    DynValue::bag({{"callXML", makeFunction(received)}}));
    }
}

void ZZZCore::loadDataFont() {
    const auto fonts = entriesOf(dataFont_);
    if (fonts.empty()) {
        complete("font");
        return;
    }
    for (const auto& [name, entry] : fonts) {
        // The whole list is checked before any page is added, so one incomplete entry stops the
        // step with nothing loaded and "font" left incomplete. An entry lacking both attributes is
        // reported for "data" alone, as the test stops there.
        if (!ZZZEntryFile::named("font", name, entry, "data", "loadDataFont") ||
            !ZZZEntryFile::named("font", name, entry, "image", "loadDataFont")) {
            return;
        }
    }
    for (const auto& [name, entry] : fonts) {
        // Parsed while the pages load; loadFont reads it again and takes what was parsed.
        LuXML::readAhead(entry.get("data").text());
        // A page that only some screens show is decoded when first drawn.
        Lu2StrBitmap::add(name, "font", LuImage::pathInit + entry.get("image").text(),
                          entry.get("onFirstUse").text() == "1");
    }
    // The descriptions wait for the pages, because loadFont takes each font's texture from this
    // group.
    Lu2StrBitmap::load("font", DynValue::bag({{"callComplete", callOf(loadFont)}}));
}

void ZZZCore::loadFont() {
    const auto fonts = entriesOf(dataFont_);
    auto countDown = std::make_shared<CountDown>("font", fonts.size());
    for (const auto& [name, entry] : fonts) {
        auto received = [name = name, entry = entry, countDown](DynValue description) {
            const std::shared_ptr<display::Texture> page =
                Lu2StrBitmap::getTexture(name, "font")->texture();
            // A page that is absent or has no width ends this font without counting it, so "font"
            // cannot complete and the load stays unfinished.
            if (!page || page->width() <= 0) {
                reportBrokenFile("loadFont", "La page de la police « " + name +
                                                 " » n'a pas pu être chargée : " +
                                                 LuImage::pathInit + entry.get("image").text());
                return;
            }
            // A description that gives no font is reported by the text manager.
            if (Lu2StrText::addBitmapFont(page, description,
                                          LuXML::pathInit + entry.get("data").text())) {
                // Counted only when the font was really added: with three fonts and one refused
                // description, the count stops at 1.
                countDown->one();
            }
        };
        LuXML::load(entry.get("data").text(), {},
                    DynValue::bag({{"callXML", makeFunction(received)}}));
    }
}

void ZZZCore::loadDataBuild() {
    const auto builds = entriesOf(dataBuild_);
    if (builds.empty()) {
        complete("builds");
        return;
    }
    // Counts every entry, including those skipped below for want of a path; with four entries and
    // one skipped, the count stops at 1 and "builds" stays incomplete.
    auto countDown = std::make_shared<CountDown>("builds", builds.size());
    for (const auto& [key, entry] : builds) {
        const auto file = ZZZEntryFile::named("build", key, entry, "path", "loadDataBuild");
        if (!file) {
            continue;
        }
        auto received = [target = entry.get("target").text(), countDown](DynValue data) {
            // Data without a matching slot, or that is not a bag, is dropped without a report, and
            // the file still counts as done.
            if (dyn::BagRef* slot = dataSlot(target); slot && data.isBag()) {
                *slot = data.bagRef();
            }
            countDown->one();
        };
        LuXML::load(*file, makeFunction(received),
                    DynValue::bag({{"conversion", entry.get("conversion")}}));
    }
}
