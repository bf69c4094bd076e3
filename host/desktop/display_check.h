#pragma once

#include <optional>
#include <string>

// With no display to reach, SDL falls back to a video driver that draws
// nowhere, and the game would run unseen. The problem to tell the player when
// `driver` (SDL's choice) is such a driver that nobody asked for by name in
// `requested` (SDL_VIDEODRIVER: names separated by commas; null when unset).
std::optional<std::string> noDisplayProblem(const std::string& driver, const char* requested);
