#pragma once

#include "base/object/DynValue.h"

#include <memory>
#include <string>
#include <string_view>

// The application's dialogs, drawn in the window: an alert with a title, a message and one or
// two buttons, and the store rating prompt with three choices, asked for at each launch until the
// user declines for good. A button is a bag with `text` (its label) and `call` (made when it is
// chosen).
class PlaAlertDisplay {
public:
    static constexpr std::string_view NAME = "ALERT";
    // The rating marks, each followed by the prompt id.
    static constexpr std::string_view MARK_FIRST = "PlaAlertDisplay_rateBox_hasFirst";
    static constexpr std::string_view MARK_STOP = "PlaAlertDisplay_rateBox_stop";

    // An alert with the first two of `buttons`; with none, one button "OK" that calls nothing.
    static void showAlert(const std::string& title, const std::string& message,
                          const dyn::List& buttons = {});
    // Sets up the rating prompt with the application's page in the store, which its rate choice
    // opens. Without a page there is no prompt to show, but the requests still keep the marks.
    static void defineRate(std::string_view storeAddress);
    // showRateWithCall with buttons made of the three labels and no calls.
    static void showRate(const std::string& title, const std::string& message,
                         const std::string& buttonValid, const std::string& buttonReport,
                         const std::string& buttonStop, bool isDirect = false,
                         const std::string& id = "");
    // The rating prompt when it is due: never at the first request that is not direct, never
    // again once the user chose never; rate, later and never make their button's call.
    static void showRateWithCall(const std::string& title, const std::string& message,
                                 const DynValue& buttonValid, const DynValue& buttonReport,
                                 const DynValue& buttonStop, bool isDirect = false,
                                 const std::string& id = "");

    // Forgets the prompt and its subscriptions.
    static void reset();

private:
    static FrameworkObject& prompt();

    // The application's page in the store; none before defineRate gives one.
    static inline std::string storeAddress_;
    // The prompt's three choice notifications: "rate", "later" and "never".
    static inline std::shared_ptr<FrameworkObject> prompt_;
};
