#pragma once

#include <string>
#include <string_view>

// The application's fixed settings. The identifiers are those of a deployment: the values
// below are placeholders of the right form, replaced here when the application is deployed.
class ZZZVal {
public:
    // Master volume set when the application core starts.
    static constexpr double AUDIO_VOLUME = 100;
    // The application's data root: path prefix of the XML loader and the picture and sound
    // managers.
    static constexpr std::string_view PATH = "ZZZ/";

    // The push service's application ids (UUIDs in their 36-character text form).
    static inline std::string GAMETHRIVE_ID_DEV = "00000000-0000-4000-8000-000000000001";
    static inline std::string GAMETHRIVE_ID_PROD = "00000000-0000-4000-8000-000000000002";
    // The id in use: always the production one.
    static const std::string& GAMETHRIVE_ID() { return GAMETHRIVE_ID_PROD; }

    // The Google project number given to push registration (12 digits).
    static constexpr std::string_view GOOGLE_ID = "000000000000";

    // The language used when the device's language has no texts.
    static constexpr std::string_view LANGUAGE_DEFAULT = "en";
    // The image group loaded before the first layer opens.
    static constexpr std::string_view BITMAP_GLOBAL = "UI";
};
