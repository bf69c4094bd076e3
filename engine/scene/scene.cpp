#include "engine/scene/scene.h"

#include "engine/core/director.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new Scene();
    scene->init();
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    // The window, with its lower-left corner at the origin.
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    contentSize_ = Director::instance().windowSize();
    return true;
}

}  // namespace engine
