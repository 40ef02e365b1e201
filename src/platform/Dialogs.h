#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The choices of the rating prompt, in the order of its buttons.
enum class RateChoice { Rate, Later, Never };

struct RatePromptTexts {
    std::string title;
    std::string message;
    std::string rate;
    std::string later;
    std::string never;
};

// Native alerts with one or two buttons, and the three-choice rating prompt. Every answer
// arrives on the main thread, as a delivery of its own, never inside the call that asked.
class Dialogs {
public:
    using AlertChoice = std::function<void(int index)>;
    using RateCall = std::function<void(RateChoice choice)>;

    virtual ~Dialogs() = default;

    // Shows an alert with the labels of `buttons` (one or two); `choice` receives the index of
    // the button chosen.
    virtual void showAlert(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons, AlertChoice choice) = 0;

    // Whether the device offers the rating prompt.
    virtual bool rateSupported() const = 0;
    // Creates the rating prompt for the application's page in the store, with default texts
    // that every prompt shown replaces by its own.
    virtual void createRate(const std::string& storeAddress, const std::string& title,
                            const std::string& message) = 0;
    // Shows the rating prompt; `choice` receives the choice. Choosing to rate opens the
    // application's page in the store. Without a prompt created, a report and nothing shown.
    virtual void showRate(const RatePromptTexts& texts, RateCall choice) = 0;
};

} // namespace platform
