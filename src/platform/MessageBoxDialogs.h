#pragma once

#include "platform/Dialogs.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Dialogs of a device whose only native dialog is a message box: the rating prompt is a
// three-button box, and its rate choice opens the store page in the browser.
class MessageBoxDialogs : public Dialogs {
public:
    // Hands an address to the browser.
    using OpenAddress = std::function<bool(const std::string& address)>;

    explicit MessageBoxDialogs(OpenAddress openAddress) : openAddress_(std::move(openAddress)) {}

    void showAlert(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, AlertChoice choice) override;
    bool rateSupported() const override { return true; }
    void createRate(const std::string& storeAddress, const std::string& title,
                    const std::string& message) override;
    void showRate(const RatePromptTexts& texts, RateCall choice) override;

protected:
    // Shows a box with at least one button; closing it without a button chooses
    // `closeIndex`. `choice` runs on the main thread, as a delivery of its own.
    virtual void showBox(const std::string& title, const std::string& message,
                         const std::vector<std::string>& buttons, int closeIndex,
                         AlertChoice choice) = 0;
    virtual void report(const std::string& line) = 0;

private:
    OpenAddress openAddress_;
    std::optional<std::string> storeAddress_;
};

} // namespace platform
