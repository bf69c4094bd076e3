#pragma once

#include <string>
#include <vector>

// The race's photographs in the writable directory, "Photo_click_1001%d.png"
// with the photograph counter "Photo_main1" as %d.
namespace race_photo_files {

// The counter's digits follow 1001 directly: 1 gives "Photo_click_10011.png".
std::string name(int counter);

// Removes every photograph but those of `kept` counters: only regular files
// whose whole name is a photograph's, as this game writes it.
void removeAllBut(const std::vector<int>& kept);

}  // namespace race_photo_files
