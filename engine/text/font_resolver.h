#pragma once

#include <string>

namespace engine {

// What Pango is asked for: a family list (the game's font first, then the
// families that cover the scripts it lacks) and the weight.
struct FontChoice {
    std::string families;
    bool bold = false;
};

// A font file among the assets (".ttf", ".otf"), an installed family name, or
// anything else, which gets the game's rounded font "Comfortaa". Chinese,
// Japanese and Korean, Arabic and Devanagari come from the fallback families.
FontChoice resolveFont(const std::string& fontName);

}  // namespace engine
