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
// child at z 100001 and keeps it in `languagePopup`. A full-window button under the
// flags takes every other touch, so nothing beneath reacts. A flag stores the
// choice, tells the host and rebuilds the main menu in that language; the
// close button moves the popup far off screen, where it stays until its main
// menu goes.
class LanguagePopup : public engine::Layer {
public:
    static constexpr int kFlagCount = 11;
    static constexpr int kBlockerTag = 1000;
    static constexpr int kCloseTag = 1001;

    static LanguagePopup* create();
    static engine::Scene* scene();
    ~LanguagePopup() override;

    bool init() override;
    // Every button's call-back; acts on the tapped button's tag.
    void onButton(engine::Ref* sender);

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    std::string className() const override { return "LanguagePopup"; }

    engine::Size windowSize;
    engine::Vec2 touchLocation;
    float designScaleX = 1;
    float designScaleY = 1;
    engine::ImageMenuItem* blockerItem = nullptr;
    engine::Menu* blockerMenu = nullptr;
    engine::ImageMenuItem* closeItem = nullptr;
    engine::Menu* closeMenu = nullptr;
    // Entry k is the flag of language k; the ones past kFlagCount stay empty.
    std::array<engine::ImageMenuItem*, 20> flagItems{};
    std::array<engine::Menu*, 20> flagMenus{};

private:
    LanguagePopup() = default;
    void storeTouchLocation(const std::vector<engine::Touch*>& touches);
    void moveOffScreen();
};

// The main menu's destructor calls this: its popups go with it, so `languagePopup`
// must not point at one of them afterwards, and none is open any more.
void forgetLanguagePopup();
