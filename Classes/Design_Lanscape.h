#pragma once

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}

// Free drawing. For now only the screen the lesson-complete popup opens; its
// canvas, tools and gallery come with the screen itself.
class Design_Lanscape : public engine::Layer {
public:
    static Design_Lanscape* create();
    static engine::Scene* scene();

    bool init() override;
    std::string className() const override { return "Design_Lanscape"; }

private:
    Design_Lanscape() = default;
};
