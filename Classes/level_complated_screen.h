#pragma once

#include <array>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {
class ImageMenuItem;
class Menu;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// The popup that ends a lesson: the captured drawing on a sheet of paper, one
// to five stars for the tracing count `point`, and a button that takes the
// drawing on to free drawing. It blocks every touch to the lesson beneath.
class level_complated_screen : public engine::Layer {
public:
    static level_complated_screen* create();
    static engine::Scene* scene();

    bool init() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    std::string className() const override { return "level_complated_screen"; }

    void check_star();
    void start_animation();
    void gallery(engine::Ref* sender);
    void bg_main(engine::Ref* sender);
    // Puts the drawing this lesson has just saved at `path` (a full path) on
    // the paper; without it the paper stays empty.
    void show_photo(const std::string& path);

    static constexpr int kStars = 5;

    int star_count = 0;
    engine::ImageMenuItem* blocker_item = nullptr;
    engine::Menu* blocker_menu = nullptr;
    engine::Sprite* popup_sprite = nullptr;
    // Set by show_photo; null when this lesson's drawing could not be saved.
    engine::Sprite* photo_sprite = nullptr;
    engine::Sprite* photo_paper = nullptr;
    engine::Sprite* star_panel = nullptr;
    // Index 0 is star 1, the leftmost.
    std::array<engine::Sprite*, kStars> gold_stars{};
    std::array<engine::Sprite*, kStars> black_stars{};
    engine::ImageMenuItem* gallery_item = nullptr;
    engine::Menu* gallery_menu = nullptr;
    engine::Vec2 touch_location;

private:
    level_complated_screen() = default;
    void storeTouchLocation(const std::vector<engine::Touch*>& touches);
};
