#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

struct SettingsValues {
    std::map<std::string, bool> bools;
    std::map<std::string, int> ints;
    bool operator==(const SettingsValues&) const = default;
};

// The settings file is plain text, one value a line, each line closed by the
// CRC-32 of its text so that a torn or edited line is noticed:
//   chalkstudio-settings 1 <crc>
//   b isGameLaunchFirstTime 1 <crc>
//   i Photo_main 3 <crc>
//   end 2 <crc>
// The closing line counts the values, so lost trailing lines are noticed too.
std::string formatSettings(const SettingsValues& values);

struct ParsedSettings {
    SettingsValues values;
    // Empty when the whole text was valid; otherwise what was wrong and where.
    // The values are those of the valid lines before the damage.
    std::string problem;
};
ParsedSettings parseSettings(std::string_view text);

}  // namespace engine
