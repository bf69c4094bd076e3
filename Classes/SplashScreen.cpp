/*
 * Shows the splash picture for two seconds and then hands over to the main menu. init hides the
 * host's promotion, places the picture and schedules RunMyScene once, which starts the music if it
 * is switched on and replaces the scene.
 */
#include "Classes/SplashScreen.h"

#include <new>

#include "Classes/DesignFactors.h"
#include "Classes/GameGlobals.h"
#include "Classes/HelloWorld.h"
#include "Classes/demoClass.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

SplashScreen* SplashScreen::create() {
    auto* layer = new (std::nothrow) SplashScreen();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

engine::Scene* SplashScreen::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SplashScreen* layer = create()) scene->addChild(layer);
    return scene;
}

bool SplashScreen::init() {
    if (!Layer::init()) return false;
    // Nothing of the host's promotion over the studio's picture.
    demoClass::KIVPromotion_ShowHomeScreenPopup(false);
    demoClass::KIVPromotion_HideMoreButton();

    splash_sprite = design_sprite("splash_tulmora.png", 512, 384);
    addChild(splash_sprite);

    scheduleOnce(&SplashScreen::RunMyScene, 2.0f);
    return true;
}

void SplashScreen::RunMyScene() {
    // The looping track starts before the scene is replaced, and its volume is set after
    // playMusic. With music at any other value nothing is started.
    if (music == 1) {
        engine::AudioEngine& audio = engine::AudioEngine::shared();
        audio.playMusic("MAIN SCREEN.mp3", true);
        audio.setMusicVolume(0.15f);
    }
    engine::Director::instance().replaceScene(HelloWorld::scene());
}
