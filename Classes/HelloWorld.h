#pragma once

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}

// The main menu. For now it only restarts the menu music and takes the back
// key; its buttons, decor and language flag come with the screen itself.
class HelloWorld : public engine::Layer {
public:
    static HelloWorld* create();
    static engine::Scene* scene();
    ~HelloWorld() override;

    bool init() override;
    std::string className() const override { return "HelloWorld"; }

private:
    HelloWorld() = default;
};
