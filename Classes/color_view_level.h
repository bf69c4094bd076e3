#pragma once

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}

// The gallery: the saved drawings, four paper frames to a page, on pages the
// child swipes sideways; a tap on a drawing opens free drawing on it.
class color_view_level : public engine::Layer {
public:
    static color_view_level* create();
    static engine::Scene* scene();

    bool init() override;
    std::string className() const override { return "color_view_level"; }

private:
    color_view_level() = default;
};
