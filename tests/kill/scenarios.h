#pragma once

#include <random>
#include <string>

// What the killed runs play: saves in free drawing (on a blank sheet, or on a
// drawing opened from the gallery), a lesson and the saves after it, and races.
namespace kill_test {

enum class Scenario { BlankSheet, FromGallery, Lesson, Race };
inline constexpr int kScenarioCount = 4;

// The scenario's script from launch; its strokes differ with each call, its
// taps and their timing do not.
std::string scenarioScript(Scenario scenario, std::mt19937& random);

// From launch to the gallery, where each page's drawings are read.
std::string galleryScript();

}  // namespace kill_test
