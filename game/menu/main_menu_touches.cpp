// The main menu after it has been built: its touches, idle animations,
// spoken-title lock, sound switch, hand-overs and back key.
#include "game/app/screen_flow.h"
#include "game/app/game_state.h"
#include "game/menu/main_menu.h"
#include "game/app/java_class_paths.h"
#include "game/menu/language_popup.h"
#include "game/menu/main_menu_layout.h"
#include "game/app/host_bridge.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/touch.h"
#include "engine/java/java_calls.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace {

// Only the sound pressed and unpressed by the plain buttons: onPlay uses two effects of its own,
// and onTitle speaks instead.
constexpr char kButtonSound[] = "OTHER BUTTON.mp3";
// The wait between onPlay and openPicker, during which the particle burst added to the menu stays
// on screen.
constexpr float kPlayHandOverSeconds = 1.0f;
constexpr float kEditHandOverSeconds = 0.4f;
// Where the back key parks a closed popup; it stays a child of the menu.
constexpr engine::Vec2 kPopupParking{1000000, 100000};

// A button that cannot be seen cannot be hit: hidden, or at scale 0 on either
// axis (a box of no area still contains its own point).
bool isHit(const engine::Node* button, engine::Vec2 point) {
    if (!button->isVisible()) return false;
    // The button is dereferenced without a check, so each pointer passed in must have been set
    // while the menu was built.
    const engine::Rect box = button->boundingBox();
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(point);
}

void playEffect(const char* file) { engine::AudioEngine::shared().playEffect(file); }

}  // namespace

// Reads the first touch only, so further fingers in the same event are ignored. Callers must rule
// out an empty list first, because front() on an empty vector is undefined.
void MainMenu::storeTouchPoint(const std::vector<engine::Touch*>& touches) {
    touchPoint = convertToNodeSpace(touches.front()->location());
}

// Choices are made here alone; touchesMoved and touchesEnded just record and log the position. The
// point is stored first, because each test below reads touchPoint rather than the touch itself.
void MainMenu::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches);
    // First hit wins, in this order.
    const struct {
        // The table is built anew for each touch, so it holds the button pointers as they are now.
        // Pairing each with a member function lets one loop serve five buttons.
        engine::Sprite* button;
        void (MainMenu::*action)();
    } buttons[] = {
        {playButton, &MainMenu::onPlay},
        {editButton, &MainMenu::onEdit},
        {twoPlayerButton, &MainMenu::onTwoPlayers},
        {historyButton, &MainMenu::onHistory},
        {languageButton, &MainMenu::onLanguage},
    };
    for (const auto& entry : buttons) {
        if (isHit(entry.button, touchPoint)) {
            (this->*entry.action)();
            // One touch starts at most one action. Without this return a button lying inside the
            // title area would also speak the title.
            return;
        }
    }
    // In design units the area runs from x 250 to 800 and from y 400 to 680. In a 2048 x 1536
    // window both factors are 2, so it covers 500 to 1600 and 800 to 1360. It is tested after the
    // five buttons and before the sound button, so it yields to the former and wins over the
    // latter where they overlap.
    if (MenuScales(windowSize).titleArea().containsPoint(touchPoint)) {
        onTitle();
        return;
    }
    if (isHit(soundButton, touchPoint)) switchSound();
}

void MainMenu::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touchPoint.x, touchPoint.y);
}

void MainMenu::touchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touchPoint.x, touchPoint.y);
}

// Every button that hands the menu over switches its touches off first, so a
// second touch before the new scene arrives cannot start a second hand-over.

void MainMenu::onPlay() {
    playEffect("PLAY BUTTON.mp3");
    playEffect("particle.mp3");
    // Comes before the one-second wait, which is long enough for many more taps; the menu stays
    // the running scene until openPicker replaces it.
    setTouchEnabled(false);
    const MenuScales scales(windowSize);
    playParticle = engine::ParticleSystem::create("Play_btn_particale.plist");
    // Each axis keeps its own factor, so a 2048 x 768 window stretches the burst to (2, 1) rather
    // than scaling it evenly.
    const engine::Vec2 scale = scales.of(1, 1);
    playParticle->setScale(scale.x, scale.y);
    addChild(playParticle, 10);
    playParticle->setPosition(playButton->position());
    scheduleOnce(&MainMenu::openPicker, kPlayHandOverSeconds);
}

void MainMenu::onEdit() {
    playEffect(kButtonSound);
    // A global, set before the delay starts, so it already holds 1 when openFreeDrawing builds the
    // next scene.
    freeDrawingBlankSheet = 1;
    setTouchEnabled(false);
    scheduleOnce(&MainMenu::openFreeDrawing, kEditHandOverSeconds);
}

void MainMenu::onTwoPlayers() {
    playEffect(kButtonSound);
    setTouchEnabled(false);
    showRace();
}

void MainMenu::onHistory() {
    playEffect(kButtonSound);
    freeDrawingFromMainMenu = 1;
    setTouchEnabled(false);
    showGallery();
}

// Unlike the other four button actions this one keeps the menu as the running scene and leaves its
// touches on. The popup is added as a child at z 100001, far above the play burst's 10.
void MainMenu::onLanguage() {
    playEffect(kButtonSound);
    languagePopupShown = 1;
    languagePopup = LanguagePopup::create();
    if (languagePopup) addChild(languagePopup, 100001);
}

void MainMenu::onTitle() {
    // The lock is cleared by a repeating 1.5 s timer, not by one started here, so its length
    // depends on when the tap falls: 1.2 s into a period it lasts only another 0.3 s.
    if (titleVoiceLock != 0) return;
    titleVoiceLock = 1;
    playEffect(kTitleVoice);
}

void MainMenu::switchSound() {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    // The picture, the music and musicOn change together in both branches. musicOn is a global
    // that the race's sound button also flips, so the choice carries over between the screens.
    if (musicOn == 1) {
        soundButton->setTexture("main_Sound_Off.png");
        audio.pauseMusic();
        musicOn = 0;
        return;
    }
    soundButton->setTexture("main_Sound_On.png");
    audio.resumeMusic();
    audio.setMusicVolume(kMenuMusicVolume);
    playEffect(kButtonSound);
    musicOn = 1;
}

void MainMenu::unlockTitleVoice() { titleVoiceLock = 0; }

void MainMenu::pickIdleAnimation() {
    const MenuScales scales(windowSize);
    // Masking with 3 gives 0 to 3 even for a negative number, so default stands for 3 and
    // decorObjects[4] is not picked here.
    switch (engine::randomInt() & 3) {
        case 0: {  // a shake of 0.4 s
            engine::Sprite* object = decorObjects[0];
            // An earlier animation of this object is dropped first, so two sets of relative moves
            // cannot add up.
            object->stopAllActions();
            const engine::Vec2 a = scales.of(5, 5), b = scales.of(-5, -5), c = scales.of(-5, 5), d = scales.of(5, -5);
            // The four moves sum to (0, 0), so each round ends where it began. Four rounds of 4 x
            // 0.025 s make the 0.4 s.
            object->runAction(engine::Repeat::create(
                engine::Sequence::create({engine::MoveBy::create(0.025f, a), engine::MoveBy::create(0.025f, b),
                                          engine::MoveBy::create(0.025f, c), engine::MoveBy::create(0.025f, d)}),
                4));
            break;
        }
        case 1: {  // hops on the spot, 0.1 s in all
            engine::Sprite* object = decorObjects[1];
            object->stopAllActions();
            // Each JumpBy makes two hops of 30 design units with no net travel; repeated four
            // times, that is eight hops.
            object->runAction(engine::Repeat::create(engine::JumpBy::create(0.025f, {0, 0}, scales.alongY(30), 2), 4));
            break;
        }
        case 2: {  // spins twice while jumping on the spot
            engine::Sprite* object = decorObjects[2];
            // Turn and jump run side by side for 1 s, which is over before the next pick after 1.5
            // s. The jump's target is the object's present position, so it lands where it started.
            object->runAction(
                engine::Spawn::create({engine::RotateBy::create(1.0f, 720),
                                       engine::JumpTo::create(1.0f, object->position(), scales.alongY(75), 1)}));
            break;
        }
        default: {  // sways to the right and back
            engine::Sprite* object = decorObjects[3];
            // Taken before the move starts and used as the absolute target of the way back, so the
            // sway of twice 0.5 s leaves no drift.
            const engine::Vec2 at = object->position();
            object->runAction(engine::Sequence::create(
                {engine::MoveTo::create(0.5f, at + scales.of(5, 0)), engine::MoveTo::create(0.5f, at)}));
            break;
        }
    }
}

void MainMenu::openFreeDrawing() { showFreeDrawing(); }

void MainMenu::openPicker() { showLessonPicker(); }

void MainMenu::backKeyPressed() {
    // The first press closes an open popup and clears the flag, so the next press goes on to the
    // host. The popup is moved far off rather than removed.
    if (languagePopupShown == 1) {
        // The flag is set before the popup is created, so it can be 1 while the pointer is null.
        if (languagePopup) languagePopup->setPosition(kPopupParking);
        languagePopupShown = 0;
        HostBridge::showPromotionMoreButton();
        HostBridge::showPromotionPopup(true);
        return;
    }
    // The host decides whether and how the game closes.
    engine::JavaCalls::callStatic(kMainActivityClass, "getInstance", kReturnsMainActivity);
    engine::log("Back Key Click");
}
