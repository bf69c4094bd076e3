#pragma once

#include <set>
#include <string>
#include <vector>

// Turns the names the code writes into the asset files they stand for.
namespace asset_audit {

struct Expansion {
    std::vector<std::string> files;
    std::string problem;  // set when the name cannot be turned into files
};

// The files a name or a format names: a plain name stands for itself; a
// format with "%d" takes the numbers the game fills in (the lesson step
// images their steps, the other families the ranges the screens loop
// over); a "%s" takes the lesson pictures' stems.
Expansion expandName(const std::string& nameOrFormat);

// Files the game writes into the writable directory, never read from the
// assets.
bool isWrittenAtRunTime(const std::string& nameOrFormat);

// Every file the picture generator makes: the step images of the thirty
// lessons, their picker pictures and their race pictures.
std::set<std::string> pictureFamilyFiles();

}  // namespace asset_audit
