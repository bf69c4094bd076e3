// The main menu after it has been built: its touches, idle animations,
// spoken-title lock, sound switch, hand-overs and back key.
#include "Classes/Design_Lanscape.h"
#include "Classes/GameGlobals.h"
#include "Classes/HelloWorld.h"
#include "Classes/JavaClassPaths.h"
#include "Classes/LanguageSelection.h"
#include "Classes/MainMenuLayout.h"
#include "Classes/TwoPlayer.h"
#include "Classes/color_view_level.h"
#include "Classes/demoClass.h"
#include "Classes/level_screen.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/director.h"
#include "engine/core/touch.h"
#include "engine/java/java_calls.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace {

constexpr char kButtonSound[] = "OTHER BUTTON.mp3";
constexpr float kPlayHandOverSeconds = 1.0f;
constexpr float kEditHandOverSeconds = 0.4f;
// Where the back key parks a closed popup; it stays a child of the menu.
constexpr engine::Vec2 kPopupParking{1000000, 100000};

// A button that cannot be seen cannot be hit: hidden, or at scale 0 on either
// axis (a box of no area still contains its own point).
bool isHit(const engine::Node* button, engine::Vec2 point) {
    if (!button->isVisible()) return false;
    const engine::Rect box = button->boundingBox();
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(point);
}

void playEffect(const char* file) { engine::AudioEngine::shared().playEffect(file); }

}  // namespace

// Reads only the front touch, so callers must turn an empty list away first. The result is in the
// layer's own space, where touchesBegan compares it with the button boxes; further fingers of the
// same event are ignored.
void HelloWorld::storeTouchPoint(const std::vector<engine::Touch*>& touches) {
    touch_point = convertToNodeSpace(touches.front()->location());
}

void HelloWorld::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches);
    // First hit wins, in this order.
    const struct {
        engine::Sprite* button;
        void (HelloWorld::*action)();
    } buttons[] = {
        {play_button, &HelloWorld::onPlay},
        {edit_button, &HelloWorld::onEdit},
        {two_player_button, &HelloWorld::onTwoPlayers},
        {history_button, &HelloWorld::onHistory},
        {language_button, &HelloWorld::onLanguage},
    };
    for (const auto& entry : buttons) {
        if (isHit(entry.button, touch_point)) {
            (this->*entry.action)();
            return;
        }
    }
    // Tested after the five buttons and before the sound switch, so where areas overlap a button
    // beats the title and the title beats the switch. The touch is used up even when the lock
    // keeps onTitle silent.
    if (MenuScales(win_size).titleArea().containsPoint(touch_point)) {
        onTitle();
        return;
    }
    if (isHit(sound_button, touch_point)) switchSound();
}

void HelloWorld::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touch_point.x, touch_point.y);
}

void HelloWorld::touchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touch_point.x, touch_point.y);
}

// Every button that hands the menu over switches its touches off first, so a
// second touch before the new scene arrives cannot start a second hand-over.

void HelloWorld::onPlay() {
    // The menu stays on screen for one more second with its touches off, while both sounds and the
    // particle burst over the button play; redirect_main then swaps the scene.
    playEffect("PLAY BUTTON.mp3");
    playEffect("particle.mp3");
    setTouchEnabled(false);
    const MenuScales scales(win_size);
    play_particle = engine::ParticleSystem::create("Play_btn_particale.plist");
    const engine::Vec2 scale = scales.of(1, 1);
    play_particle->setScale(scale.x, scale.y);
    addChild(play_particle, 10);
    play_particle->setPosition(play_button->position());
    scheduleOnce(&HelloWorld::redirect_main, kPlayHandOverSeconds);
}

void HelloWorld::onEdit() {
    playEffect(kButtonSound);
    // Set ahead of the hand-over, so the flag already stands at 1 when go_to_paint builds the
    // drawing scene 0.4 s later.
    is_comefrom_home_drawing_sheet = 1;
    setTouchEnabled(false);
    scheduleOnce(&HelloWorld::go_to_paint, kEditHandOverSeconds);
}

void HelloWorld::onTwoPlayers() {
    playEffect(kButtonSound);
    setTouchEnabled(false);
    engine::Director::instance().replaceScene(TwoPlayer::scene());
}

void HelloWorld::onHistory() {
    playEffect(kButtonSound);
    is_comefrom_home_screen_drawing = 1;
    setTouchEnabled(false);
    engine::Director::instance().replaceScene(color_view_level::scene());
}

void HelloWorld::onLanguage() {
    playEffect(kButtonSound);
    // No scene change follows, so the menu leaves its own touches on. Each opening makes a new
    // popup and lang follows the newest one; those dismissed earlier remain children of the menu.
    isOpenMultiLanguage = 1;
    lang = LanguageSelection::create();
    if (lang) addChild(lang, 100001);
}

void HelloWorld::onTitle() {
    // The periodic tick of tital_name clears the lock, so the wait depends on where in the 1.5 s
    // cycle the tap falls: a tap 1.4 s after a tick can be repeated 0.1 s later, one just after a
    // tick waits nearly the full 1.5 s.
    if (titleVoiceLock != 0) return;
    titleVoiceLock = 1;
    playEffect(kTitleVoice);
}

void HelloWorld::switchSound() {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    // Only 1 counts as on; any other value takes the second path and ends at 1. The music is
    // paused rather than stopped, so resumeMusic has something to continue. The click sounds only
    // when switching on.
    if (music == 1) {
        sound_button->setTexture("main_Sound_Off.png");
        audio.pauseMusic();
        music = 0;
        return;
    }
    sound_button->setTexture("main_Sound_On.png");
    audio.resumeMusic();
    audio.setMusicVolume(kMenuMusicVolume);
    playEffect(kButtonSound);
    music = 1;
}

void HelloWorld::tital_name() { titleVoiceLock = 0; }

void HelloWorld::rendom_effects() {
    const MenuScales scales(win_size);
    // The mask keeps the two lowest bits, so the pick is 0 to 3 even for a negative number: -1 & 3
    // is 3, the default branch. The fifth object is not animated here.
    switch (engine::randomInt() & 3) {
        case 0: {  // a shake of 0.4 s
            engine::Sprite* object = object_sprites[0];
            object->stopAllActions();
            // The offsets cancel in pairs, (5,5) with (-5,-5) and (-5,5) with (5,-5), so every
            // completed round ends where it began and the object does not drift. Four rounds of
            // four 0.025 s moves give the 0.4 s.
            const engine::Vec2 a = scales.of(5, 5), b = scales.of(-5, -5), c = scales.of(-5, 5), d = scales.of(5, -5);
            object->runAction(engine::Repeat::create(
                engine::Sequence::create({engine::MoveBy::create(0.025f, a), engine::MoveBy::create(0.025f, b),
                                          engine::MoveBy::create(0.025f, c), engine::MoveBy::create(0.025f, d)}),
                4));
            break;
        }
        case 1: {  // hops on the spot, 0.1 s in all
            engine::Sprite* object = object_sprites[1];
            object->stopAllActions();
            object->runAction(engine::Repeat::create(engine::JumpBy::create(0.025f, {0, 0}, scales.alongY(30), 2), 4));
            break;
        }
        case 2: {  // spins twice while jumping on the spot
            engine::Sprite* object = object_sprites[2];
            object->runAction(
                engine::Spawn::create({engine::RotateBy::create(1.0f, 720),
                                       engine::JumpTo::create(1.0f, object->position(), scales.alongY(75), 1)}));
            break;
        }
        default: {  // sways to the right and back
            engine::Sprite* object = object_sprites[3];
            // The resting place is read first and becomes the return target. The sway takes 0.5 +
            // 0.5 = 1 s, less than the 1.5 s between picks, so the object is back before its
            // position is read again.
            const engine::Vec2 at = object->position();
            object->runAction(engine::Sequence::create(
                {engine::MoveTo::create(0.5f, at + scales.of(5, 0)), engine::MoveTo::create(0.5f, at)}));
            break;
        }
    }
}

void HelloWorld::go_to_paint() { engine::Director::instance().replaceScene(Design_Lanscape::scene()); }

void HelloWorld::redirect_main() { engine::Director::instance().replaceScene(level_screen::scene()); }

void HelloWorld::backKeyPressed() {
    // An open popup uses up the key: it is parked, and the promotion that LanguageSelection::init
    // hid is shown again, so only the next press reaches the host. As onLanguage raises the flag
    // before creating the popup, lang can be null here.
    if (isOpenMultiLanguage == 1) {
        if (lang) lang->setPosition(kPopupParking);
        isOpenMultiLanguage = 0;
        demoClass::KIVPromotion_ShowMoreButton();
        demoClass::KIVPromotion_ShowHomeScreenPopup(true);
        return;
    }
    // The host decides whether and how the game closes.
    engine::JavaCalls::callStatic(kMainActivityClass, "getInstance", kReturnsMainActivity);
    engine::log("Back Key Click");
}
