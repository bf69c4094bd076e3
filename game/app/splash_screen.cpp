/*
 * Shows one picture while the host's promotion is hidden, then starts the looping menu music if
 * music is on and moves to the main menu. A timer set during initialisation drives that single
 * hand-over.
 */
#include "game/app/splash_screen.h"

#include <new>

#include "game/app/screen_flow.h"
#include "game/drawing/design_factors.h"
#include "game/app/game_state.h"
#include "game/app/host_bridge.h"
#include "engine/audio/audio_engine.h"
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
    // When the layer cannot be made, the scene is still returned, but empty and with no timer to
    // leave it.
    if (SplashScreen* layer = create()) scene->addChild(layer);
    return scene;
}

bool SplashScreen::init() {
    if (!Layer::init()) return false;
    // Nothing of the host's promotion over the studio's picture.
    HostBridge::showPromotionPopup(false);
    HostBridge::hidePromotionMoreButton();

    // The centre of the 1024 x 768 design space: in a 2048 x 1536 window both factors are 2,
    // giving (1024, 768).
    splash = designSprite("splash_tulmora.png", 512, 384);
    addChild(splash);

    scheduleOnce(&SplashScreen::openMainMenu, 2.0f);
    return true;
}

void SplashScreen::openMainMenu() {
    if (musicOn == 1) {
        engine::AudioEngine& audio = engine::AudioEngine::shared();
        audio.playMusic("MAIN SCREEN.mp3", true);
        audio.setMusicVolume(0.15f);
    }
    showMainMenu();
}
