#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

class MainMenu;

namespace engine {
class RecordingAudioEngine;
class Sprite;
}  // namespace engine

namespace menu_test {

// What a touch on the menu set off, told apart by its sounds and the globals it sets.
enum class Reaction { None, Play, Edit, TwoPlayers, History, Language, Title, Sound };
std::ostream& operator<<(std::ostream& out, Reaction reaction);

// The main menu built in this process on the real engine: the shipped
// assets, a 1024 x 768 surface, a recording audio engine, and the game-state
// globals and settings the menu reads put back to a fresh launch's values.
class MenuStage : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override;
    void TearDown() override;

    // Builds a new menu and runs it; `drawingSaved` as the settings key of a
    // saved gallery drawing says.
    MainMenu* openMenu(bool drawingSaved = false);
    // Runs frames until `seconds` have passed since the menu opened.
    void until(double seconds);
    void frames(int count);
    // A touch down and up at a design-space point, delivered in one frame.
    void tap(engine::Vec2 design);
    // Taps and tells what the menu did.
    Reaction tapAndSee(engine::Vec2 design);

    double menuTime() const;
    std::vector<std::string> audioLines() const;
    void clearAudio() const;
    std::vector<std::string> logLines() const { return *log_; }

    MainMenu* menu = nullptr;

private:
    engine::RecordingAudioEngine* audio_ = nullptr;
    std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
    double openedAt_ = 0;
};

// The asset name a sprite's current picture was loaded from.
std::string pictureOf(const engine::Sprite* sprite);

}  // namespace menu_test
