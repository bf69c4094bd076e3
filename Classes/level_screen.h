#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {
class ColorLayer;
class ImageMenuItem;
class Menu;
class ParticleSystem;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class CCBeganMenu;

// The lesson picker: thirty picture buttons on a strip of eight pages, four
// to a page and two on the last, swiped page by page. A tap stores the lesson
// in `object_check` and opens it 1.0 s later; back returns to the main menu.
class level_screen : public engine::Layer {
public:
    static level_screen* create();
    static engine::Scene* scene();

    bool init() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void backKeyPressed() override;
    std::string className() const override { return "level_screen"; }

    void set_touch();
    void set_key_pad_on();
    void fetch_button_touched_tag(engine::Ref* sender);
    void redirect_main();
    void back_main(engine::Ref* sender);
    void ScaleMyView();
    void ScaleMyView_Init();

    static constexpr int kLessonCount = 30;
    // A drag that stays in the strip follows the finger.
    static constexpr int kDragging = 10;

    engine::Vec2 tap_point;
    engine::Sprite* background_sprite = nullptr;
    engine::ImageMenuItem* back_item = nullptr;
    engine::Menu* back_menu = nullptr;
    engine::ParticleSystem* tap_particle = nullptr;
    engine::ColorLayer* page_layer = nullptr;
    float touch_start_x = 0;
    float layer_start_x = 0;
    int drag_state = 0;
    int current_page = 0;
    std::array<engine::ImageMenuItem*, kLessonCount> lesson_items{};
    std::array<CCBeganMenu*, kLessonCount> lesson_menus{};
    engine::Vec2 touch_location;

private:
    level_screen() = default;
    void storeTouchLocation(const std::vector<engine::Touch*>& touches);
    void settleStrip();
};
