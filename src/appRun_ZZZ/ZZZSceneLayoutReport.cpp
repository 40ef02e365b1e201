/*
 * Reports where the scene's named elements are and whether they are really drawn. layoutElements
 * pairs fixed names with the pointers in elements_, and isShown judges each one that exists by
 * walking up the display tree. Nothing in the scene is changed.
 */
#include "appRun_ZZZ/ZZZScene.h"
#include "display/DisplayEngine.h"
#include "display/TextField.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

#include <utility>

namespace {

// Whether `element` is drawn: in the display's tree, and it and every container above it
// visible and not transparent.
bool isShown(const display::DisplayObject& element) {
    display::DisplayEngine* engine = display::DisplayEngine::current();
    // An element taken out of the tree, such as a word's field while its reel spins, has a top
    // other than the stage and counts as not shown, whatever its own visibility.
    if (!engine || &element.top() != &engine->stage()) {
        return false;
    }
    // Each alpha is tested by itself, not multiplied with those above, so a single container at 0
    // hides all it holds.
    for (const display::DisplayObject* at = &element; at; at = at->parent()) {
        if (!at->visible() || at->alpha() <= 0) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<platform::ScreenLayout::Element> ZZZScene::layoutElements() {
    const Elements& e = elements_;
    const std::pair<const char*, const display::DisplayObject*> named[] = {
        {"background", e.background.get()},
        {"logo", e.title.get()},
        {"wordPanel", e.backWord.get()},
        {"word1", e.word1Field.get()},
        {"word2", e.word2Field.get()},
        {"mediaPanel", e.backMedia.get()},
        {"media", e.mediaField.get()},
        {"mediaTab", e.buttonDirection.get()},
        {"shareFacebook", e.buttonFacebook.get()},
        {"shareTwitter", e.buttonTwitter.get()},
        {"shareBluesky", e.buttonBluesky.get()},
        {"shareMastodon", e.buttonMastodon.get()},
        {"rollButton", e.buttonRoll.get()},
        {"credit", e.author.get()},
        {"card", e.buttonCard.get()},
        {"hold1", e.holds[ZZZCombination::WORD1].get()},
        {"hold2", e.holds[ZZZCombination::WORD2].get()},
        {"hold3", e.holds[ZZZCombination::MEDIA].get()},
        {"favourite", e.buttonFavourite.get()},
        {"history", e.buttonHistory.get()},
    };
    std::vector<platform::ScreenLayout::Element> elements;
    for (const auto& [name, element] : named) {
        // An element that was never made is left out of the report, while a hidden one stays in
        // with its flag false.
        if (element) {
            elements.push_back({name, element->getBounds(nullptr), isShown(*element)});
        }
    }
    return elements;
}
