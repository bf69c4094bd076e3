#include "Classes/HelloWorld.h"

#include <new>

#include "Classes/GameGlobals.h"
#include "Classes/LanguageSelection.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/scene.h"

HelloWorld* HelloWorld::create() {
    auto* layer = new (std::nothrow) HelloWorld();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

engine::Scene* HelloWorld::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (HelloWorld* layer = create()) scene->addChild(layer);
    return scene;
}

HelloWorld::~HelloWorld() { forget_language_popup(); }

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    setBackKeyEnabled(true);
    if (music == 1) {
        engine::AudioEngine& audio = engine::AudioEngine::shared();
        audio.stopMusic();
        audio.playMusic("MAIN SCREEN.mp3", true);
        audio.setMusicVolume(0.15f);
    }
    return true;
}
