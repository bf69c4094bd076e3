#pragma once

#include <string>
#include <string_view>
#include <vector>

// The asset names written in the game's C++ sources, found by reading the
// sources themselves so the audit follows the code as screens are added.
namespace asset_audit {

// A name as the code writes it: a whole file name ("btn_menu.png"), a
// printf format ("level_screen_%d.png"), or a name built with + from a
// prefix and a suffix, given as a format ("Photo_click_%d.png" for
// "Photo_click_" + std::to_string(slot) + ".png").
struct NameInCode {
    std::string name;
    std::string file;  // relative to the source tree
    int line = 0;
};

// The file name endings that mark a string as an asset name.
bool endsWithAssetExtension(std::string_view text);

// Every asset name in one source text. Comments are skipped; adjacent
// literals are joined as the compiler joins them.
std::vector<NameInCode> assetNamesInSource(std::string_view source, const std::string& file);

// Every asset name in game/**/*.cpp and game/**/*.h under sourceDir.
std::vector<NameInCode> assetNamesInGameSources(const std::string& sourceDir);

}  // namespace asset_audit
