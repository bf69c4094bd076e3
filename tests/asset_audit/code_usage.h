#pragma once

#include <map>
#include <string>
#include <vector>

// The asset files the game's sources name, read from the sources now.
namespace asset_audit {

struct CodeUsage {
    // Asset file to the places that name it ("game/lesson/lesson_picker.cpp:85").
    std::map<std::string, std::vector<std::string>> places;
    // Names the audit could not turn into files, with their places.
    std::vector<std::string> problems;
    size_t namesInCode = 0;
};

CodeUsage assetsTheCodeUses();

}  // namespace asset_audit
