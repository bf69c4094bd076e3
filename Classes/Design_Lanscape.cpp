#include "Classes/Design_Lanscape.h"

#include "engine/scene/scene.h"

Design_Lanscape* Design_Lanscape::create() {
    Design_Lanscape* layer = new Design_Lanscape();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* Design_Lanscape::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (Design_Lanscape* layer = create()) scene->addChild(layer);
    return scene;
}

bool Design_Lanscape::init() { return engine::Layer::init(); }
