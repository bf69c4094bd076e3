#pragma once

#include <string>

namespace host {

// The assets when none are named on the command line: an installed game's
// (bin/../share/chalkstudio beside the executable), else those of the
// checkout the program was built from, whose place the build recorded.
std::string findAssetDirectory();

// The same choice for an executable at `executable`, between an installation
// beside it and the recorded `builtFrom` folder.
std::string chooseAssetDirectory(const std::string& executable, const std::string& builtFrom);

}  // namespace host
