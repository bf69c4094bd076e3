#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {
class ImageMenuItem;
class Menu;
class Ref;
class Scene;
}  // namespace engine

// The language popup: eleven flags over the main menu, which adds it as a
// child at z 100001 and keeps it in `lang`. A full-window button under the
// flags takes every other touch, so nothing beneath reacts. A flag stores the
// choice, tells the host and rebuilds the main menu in that language; the
// close button moves the popup far off screen, where it stays until its main
// menu goes.
class LanguageSelection : public engine::Layer {
public:
    static constexpr int kFlagCount = 11;
    static constexpr int kBlockerTag = 1000;
    static constexpr int kCloseTag = 1001;

    static LanguageSelection* create();
    static engine::Scene* scene();
    ~LanguageSelection() override;

    bool init() override;
    // Every button's call-back; acts on the tapped button's tag.
    void Button_TouchMethod(engine::Ref* sender);

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    std::string className() const override { return "LanguageSelection"; }

    engine::Size win_size;
    engine::Vec2 touch_location;
    float scale_x = 1;
    float scale_y = 1;
    engine::ImageMenuItem* blocker_item = nullptr;
    engine::Menu* blocker_menu = nullptr;
    engine::ImageMenuItem* close_item = nullptr;
    engine::Menu* close_menu = nullptr;
    // Entry k is the flag of language k; the ones past kFlagCount stay empty.
    std::array<engine::ImageMenuItem*, 20> flag_items{};
    std::array<engine::Menu*, 20> flag_menus{};

private:
    LanguageSelection() = default;
    void storeTouchLocation(const std::vector<engine::Touch*>& touches);
    void moveOffScreen();
};

// The main menu's destructor calls this: its popups go with it, so `lang`
// must not point at one of them afterwards, and none is open any more.
void forget_language_popup();
