/*
 * Keeps sprite-sheet descriptions by name and turns one into a running clip on request. addAtlas
 * stores names and XML without touching the texture; getFrameClip looks up the page and parses the
 * sheet anew at each call, so an atlas may be registered before its group is loaded.
 */
#include "vexa/bilumoStr/Lu2StrAnimator.h"

#include "display/TextureAtlas.h"
#include "platform/Runtime.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/lumo/core/LuMisc.h"
#include "base/object/StaticReset.h"
#include "base/xml/LuXMLDocument.h"

#include <cmath>

namespace {
const StaticReset::Registration forgetsTheAtlases(&Lu2StrAnimator::reset);

constexpr std::string_view CLASS_NAME = "Lu2StrAnimator";

} // namespace

void Lu2StrAnimator::addAtlas(std::string name, std::string idAnimation, std::string nameImage,
                              std::string groupImage, DynValue xml) {
    // `name` is copied here because it is moved into the map key afterwards.
    auto atlas = std::make_shared<Lu2StrAnimatorAtlas>(
        name, std::move(idAnimation), std::move(nameImage), std::move(groupImage), std::move(xml));
    atlases_.insert_or_assign(std::move(name), std::move(atlas));
}

std::shared_ptr<Lu2StrAnimatorAtlas> Lu2StrAnimator::getAtlas(std::string_view name) {
    auto found = atlases_.find(name);
    return found == atlases_.end() ? nullptr : found->second;
}

std::shared_ptr<Lu2StrFrameClip> Lu2StrAnimator::getFrameClip(std::string_view name, double ips) {
    std::shared_ptr<Lu2StrAnimatorAtlas> atlas = getAtlas(name);
    if (!atlas) {
        LuMisc::tError(CLASS_NAME, "getFrameClip",
                       "L'Atlas «" + std::string(name) + "» n'existe pas.");
        return nullptr;
    }
    // getTexture gives a substitute record rather than null for an unknown page, so `page` needs
    // no test.
    const std::shared_ptr<Lu2StrTexture> page =
        Lu2StrBitmap::getTexture(atlas->nameImage(), atlas->groupImage());
    const display::TextureAtlas sheet(
        page->texture(), LuXMLDocument::textOf(atlas->xml()), [](std::string_view message) {
            LuMisc::tError(CLASS_NAME, "getFrameClip", std::string(message));
        });
    // With `ips` 0 and a stage rate of 59.94 the clip runs at 59; a given 12.5 is kept as it is.
    const double fps = ips != 0 ? ips : std::trunc(platform::runtime().stage()->frameRate());
    auto clip = std::make_shared<Lu2StrFrameClip>(sheet.getTextures(atlas->idAnimation()), fps);
    if (display::DisplayEngine* engine = display::DisplayEngine::current()) {
        clip->addToClock(*engine);
    }
    return clip;
}

void Lu2StrAnimator::reset() {
    atlases_.clear();
}
