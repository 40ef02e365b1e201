/*
 * Shows alerts and the rating prompt through PlaDialogQueue, which answers with the index of the
 * chosen button. An alert turns that index straight into the button's call. The rating prompt
 * turns it into a named notification on a shared prompt object, where a listener set up beforehand
 * makes the button's call. Two stored marks per prompt id, and an address given earlier to
 * defineRate, decide whether a rating request shows anything.
 */
#include "plug/system/PlaAlertDisplay.h"

#include "base/object/FirstEventListener.h"
#include "base/object/StaticReset.h"
#include "platform/Runtime.h"
#include "plug/Tes.h"
#include "plug/element/PlaDialogQueue.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/net/LuHTML.h"

#include <array>

namespace {

const StaticReset::Registration forgetsThePrompt(&PlaAlertDisplay::reset);

// The order must be that of the labels in showRateWithCall, since the dialog's index is looked up
// here.
constexpr std::array<std::string_view, 3> CHOICES = {"rate", "later", "never"};

// A button without a text gets an empty label.
std::string labelOf(const DynValue& button) {
    const DynValue text = button.get("text");
    return text.isNullish() ? std::string() : text.text();
}

} // namespace

void PlaAlertDisplay::showAlert(const std::string& title, const std::string& message,
                                const dyn::List& buttons) {
    dyn::List shown = buttons.empty() ? dyn::List{DynValue::bag({{"text", "OK"}})} : buttons;
    if (shown.size() > 2) {
        shown.resize(2);
    }
    std::vector<std::string> labels;
    for (const DynValue& button : shown) {
        labels.push_back(labelOf(button));
    }
    // Escape chooses the last button, the one that dismisses.
    const int last = static_cast<int>(labels.size()) - 1;
    // With two buttons Escape gives index 1; with one, index 0 serves both keys. The list is
    // captured by copy because the handler may run after this function has returned.
    PlaDialogQueue::show({title, message, std::move(labels), 0, last}, [shown](int index) {
        LuFunction::directCall(shown[static_cast<std::size_t>(index)].get("call"));
    });
}

// An empty address leaves an earlier one in force.
void PlaAlertDisplay::defineRate(std::string_view storeAddress) {
    if (storeAddress.empty()) {
        Tes::t("> Rate Box : FAIL ( no store address )", NAME);
        return;
    }
    Tes::t("> Rate Box : SUCCESS", NAME);
    storeAddress_ = storeAddress;
}

void PlaAlertDisplay::showRate(const std::string& title, const std::string& message,
                               const std::string& buttonValid, const std::string& buttonReport,
                               const std::string& buttonStop, bool isDirect,
                               const std::string& id) {
    showRateWithCall(title, message, DynValue::bag({{"text", buttonValid}}),
                     DynValue::bag({{"text", buttonReport}}), DynValue::bag({{"text", buttonStop}}),
                     isDirect, id);
}

void PlaAlertDisplay::showRateWithCall(const std::string& title, const std::string& message,
                                       const DynValue& buttonValid, const DynValue& buttonReport,
                                       const DynValue& buttonStop, bool isDirect,
                                       const std::string& id) {
    const std::string markFirst = std::string(MARK_FIRST) + id;
    const std::string markStop = std::string(MARK_STOP) + id;
    // A mark is set by any value stored, false included; null means not set.
    if (!isDirect && LuHTML::getShareVar(markFirst).isNullish()) {
        // For a given id, the first request that is not direct ends here and the next finds the
        // mark. A direct request skips the test and stores nothing.
        LuHTML::setShareVar(markFirst, true);
        return;
    }
    // The stop mark holds for direct requests too.
    if (!LuHTML::getShareVar(markStop).isNullish() || storeAddress_.empty()) {
        return;
    }
    // Subscribed before the dialog is queued, so its answer finds a listener. The call to prompt()
    // also creates prompt_, which the dialog's handler captures below.
    listenUntilFirst(prompt(), {CHOICES.begin(), CHOICES.end()},
                     [markStop, buttonValid, buttonReport, buttonStop](std::string_view choice,
                                                                       const DynValue&) {
                         if (choice == "never") {
                             // Stored before the call, so the refusal is already on record while
                             // the button's call runs.
                             LuHTML::setShareVar(markStop, true);
                             LuFunction::directCall(buttonStop.get("call"));
                         } else if (choice == "later") {
                             LuFunction::directCall(buttonReport.get("call"));
                         } else {
                             LuFunction::directCall(buttonValid.get("call"));
                         }
                     });
    // Enter rates, Escape asks again later.
    constexpr int LATER = 1;
    PlaDialogQueue::show({title,
                          message,
                          {labelOf(buttonValid), labelOf(buttonReport), labelOf(buttonStop)},
                          0,
                          LATER},
                         [held = prompt_, store = storeAddress_](int index) {
                             // The page is opened before the notification, and so before the
                             // button's own call. The captured copies keep the prompt object and
                             // the address usable if reset runs while the dialog waits.
                             if (CHOICES[static_cast<std::size_t>(index)] == "rate") {
                                 platform::runtime().web().openAddress(store);
                             }
                             held->dispatch(CHOICES[static_cast<std::size_t>(index)], DynValue());
                         });
}

// Created at first use and shared by later requests until reset drops it.
FrameworkObject& PlaAlertDisplay::prompt() {
    if (!prompt_) {
        prompt_ = std::make_shared<PlainObject>("RatePrompt");
    }
    return *prompt_;
}

// The stored marks are left alone, so a refusal outlasts a reset. With the address cleared, no new
// rating dialog opens until defineRate gives one again.
void PlaAlertDisplay::reset() {
    storeAddress_.clear();
    prompt_.reset();
}
