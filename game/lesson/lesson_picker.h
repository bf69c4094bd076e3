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

class TapMenu;

// The lesson picker: thirty picture buttons on a strip of eight pages, four
// to a page and two on the last, swiped page by page. A tap stores the lesson
// in `lessonPicture` and opens it 1.0 s later; back returns to the main menu.
class LessonPicker : public engine::Layer {
public:
    static LessonPicker* create();
    static engine::Scene* scene();

    bool init() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void backKeyPressed() override;
    std::string className() const override { return "LessonPicker"; }

    void enableTouch();
    void enableBackKey();
    void onLessonButton(engine::Ref* sender);
    void openLesson();
    void onBack(engine::Ref* sender);
    void applyBannerSpace();
    void applyBannerSpaceAtOnce();

    static constexpr int kLessonCount = 30;
    // A drag that stays in the strip follows the finger.
    static constexpr int kDragging = 10;

    engine::Vec2 tapPoint;
    engine::Sprite* background = nullptr;
    engine::ImageMenuItem* backItem = nullptr;
    engine::Menu* backMenu = nullptr;
    engine::ParticleSystem* tapParticle = nullptr;
    engine::ColorLayer* pageLayer = nullptr;
    float touchStartX = 0;
    float layerStartX = 0;
    int dragState = 0;
    int currentPage = 0;
    std::array<engine::ImageMenuItem*, kLessonCount> lessonItems{};
    std::array<TapMenu*, kLessonCount> lessonMenus{};
    engine::Vec2 touchLocation;

private:
    LessonPicker() = default;
    void storeTouchLocation(const std::vector<engine::Touch*>& touches);
    void settleStrip();
};
