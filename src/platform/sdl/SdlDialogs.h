#pragma once

#include "platform/BackendContext.h"
#include "platform/DialogRecorder.h"
#include "platform/MessageBoxDialogs.h"

#include <optional>

struct SDL_Window;

namespace platform {

// Alerts and the rating prompt as SDL message boxes. A box opens in a delivery of its own and
// holds the frame loop only while it is open; its choice follows as another delivery.
// Headless, the boxes are recorded and logged instead, answered by the run script or, at the
// end of the frame, with their first button.
class SdlDialogs : public MessageBoxDialogs {
public:
    // The boxes show on `window`, when there is one.
    SdlDialogs(const BackendContext& context, OpenAddress openAddress,
               SDL_Window* window = nullptr);

    // Headless: answers the oldest dialog waiting (or the next one) with button `index`.
    void answer(int index);
    // Headless: called at the end of each frame.
    void endOfFrame();

protected:
    void showBox(const std::string& title, const std::string& message,
                 const std::vector<std::string>& buttons, int closeIndex,
                 AlertChoice choice) override;
    void report(const std::string& line) override { context_.log(line); }

private:
    BackendContext context_;
    SDL_Window* window_;
    std::optional<DialogRecorder> recorder_; // headless only
};

} // namespace platform
