/*
 * Looks up texts in the current language and splits an alert's text into title and message.
 */
#include "appRun_ZZZ/ZZZTexts.h"

#include "plug/system/PlaAlertDisplay.h"
#include "root/Too.h"
#include "vexa/lumo/core/LuString.h"

#include <vector>

std::string ZZZTexts::of(std::string_view key) {
    const DynValue text = Too::getText().get(key);
    return text.isNullish() ? std::string() : text.text();
}

void ZZZTexts::showAlert(const std::string& text) {
    const std::vector<std::string> parts = LuString::split(text, ";");
    // A text without a ";" becomes the title, with an empty message.
    PlaAlertDisplay::showAlert(parts.empty() ? std::string() : parts[0],
                               parts.size() > 1 ? parts[1] : std::string());
}
