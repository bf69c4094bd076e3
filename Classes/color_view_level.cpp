#include "Classes/color_view_level.h"

#include "engine/scene/scene.h"

color_view_level* color_view_level::create() {
    color_view_level* layer = new color_view_level();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* color_view_level::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (color_view_level* layer = create()) scene->addChild(layer);
    return scene;
}

bool color_view_level::init() { return engine::Layer::init(); }
