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
// to five stars for the tracing count `lessonScore`, and a button that takes the
// drawing on to free drawing. It blocks every touch to the lesson beneath.
class LessonCompletePopup : public engine::Layer {
public:
    static LessonCompletePopup* create();
    static engine::Scene* scene();

    bool init() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    std::string className() const override { return "LessonCompletePopup"; }

    void showStars();
    void animateStars();
    void onGallery(engine::Ref* sender);
    void onBlocker(engine::Ref* sender);
    // Puts the drawing this lesson has just saved at `path` (a full path) on
    // the paper; without it the paper stays empty.
    void showPhoto(const std::string& path);

    static constexpr int kStars = 5;

    int starCount = 0;
    engine::ImageMenuItem* blockerItem = nullptr;
    engine::Menu* blockerMenu = nullptr;
    engine::Sprite* popupSprite = nullptr;
    // Set by showPhoto; null when this lesson's drawing could not be saved.
    engine::Sprite* photoSprite = nullptr;
    engine::Sprite* photoPaper = nullptr;
    engine::Sprite* starPanel = nullptr;
    // Index 0 is star 1, the leftmost.
    std::array<engine::Sprite*, kStars> goldStars{};
    std::array<engine::Sprite*, kStars> blackStars{};
    engine::ImageMenuItem* galleryItem = nullptr;
    engine::Menu* galleryMenu = nullptr;
    engine::Vec2 touchLocation;

private:
    LessonCompletePopup() = default;
    void storeTouchLocation(const std::vector<engine::Touch*>& touches);
};
