#pragma once

#include <string>
#include <vector>

class PlaDialog;

namespace display {
class TextField;
}

// What of a text field would not be drawn: "no font NAME" when no font of its name is
// registered, else the characters (spaces and line ends aside) its font has no glyph with
// pixels for; empty when every character is drawn.
std::string undrawnText(const display::TextField& field);

// Every field a dialog draws text in: its title, its message, then its button labels.
std::vector<const display::TextField*> dialogTextFields(const PlaDialog& dialog);
