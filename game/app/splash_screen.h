#pragma once

#include "engine/scene/layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// The first scene: the studio's picture for 2.0 s, then the menu music and the main menu.
class SplashScreen : public engine::Layer {
public:
    static SplashScreen* create();
    static engine::Scene* scene();

    bool init() override;
    // The hand-over to the main menu.
    void openMainMenu();
    std::string className() const override { return "SplashScreen"; }

    engine::Sprite* splash = nullptr;

private:
    SplashScreen() = default;
};
