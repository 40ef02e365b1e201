#include "platform/MessageBoxDialogs.h"

namespace platform {

void MessageBoxDialogs::showAlert(const std::string& title, const std::string& message,
                                  const std::vector<std::string>& buttons, AlertChoice choice) {
    std::vector<std::string> labels = buttons;
    // An empty list would make the close index -1; with "OK" added it is 0.
    if (labels.empty()) {
        labels.emplace_back("OK");
    }
    // Closing an alert counts as its last button: the one that dismisses.
    const int closeIndex = static_cast<int>(labels.size()) - 1;
    showBox(title, message, labels, closeIndex, std::move(choice));
}

void MessageBoxDialogs::createRate(const std::string& storeAddress, const std::string&,
                                   const std::string&) {
    storeAddress_ = storeAddress;
}

void MessageBoxDialogs::showRate(const RatePromptTexts& texts, RateCall choice) {
    if (!storeAddress_) {
        report("zibbo: rating prompt not shown: it was never created with a store id");
        return;
    }
    constexpr int LATER = static_cast<int>(RateChoice::Later);
    showBox(texts.title, texts.message, {texts.rate, texts.later, texts.never}, LATER,
            [open = openAddress_, store = *storeAddress_, choice = std::move(choice)](int index) {
                const auto chosen = static_cast<RateChoice>(index);
                if (chosen == RateChoice::Rate) {
                    open(store);
                }
                if (choice) {
                    choice(chosen);
                }
            });
}

} // namespace platform
