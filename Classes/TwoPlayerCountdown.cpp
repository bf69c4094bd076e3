// The race's countdown, its top buttons, next, the back key and the
// banner-space squeeze.
#include <array>
#include <vector>

#include "Classes/BannerSqueeze.h"
#include "Classes/DesignFactors.h"
#include "Classes/GameGlobals.h"
#include "Classes/HelloWorld.h"
#include "Classes/TwoPlayer.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/core/director.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"

namespace {

engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }

// One pass of the countdown: Count_Down_Action picks the step whose value equals countdown_value,
// then leaves value - 1 there for the next call.
struct CountdownStep {
    int value;
    const char* number;
    const char* sound;
};

// 3, 2 and 1 show their number on both halves; 0 only sounds the start.
constexpr std::array<CountdownStep, 3> kNumberSteps{{
    {3, "level_complated_number_3.png", "CountDown_SOund1.m4a"},
    {2, "level_complated_number_2.png", "CountDown_SOund2.m4a"},
    {1, "level_complated_number_1.png", "CountDown_SOund3.m4a"},
}};
constexpr char kStartSound[] = "CountDown_SOund4.m4a";
// Used both for lifting the blocker and for the spoken line, so the two come together one second
// after the start sound.
constexpr float kStartDelaySeconds = 1.0f;
// Used for fade, shrink and pause alike, so a number is on screen for about 0.6 seconds.
constexpr float kNumberStepSeconds = 0.2f;

constexpr engine::Vec2 kSettingsPlace{100, 700};
constexpr engine::Vec2 kSettingsOpenPlace{100, 600};
constexpr float kSlideSeconds = 1.0f;

}  // namespace

// A scheduled callback that handles one step a call. From 3, the calls show 3, 2 and 1 and the
// fourth, finding 0, sounds the start and ends the timer. Any value outside 0 to 3 does nothing
// and leaves the timer running.
void TwoPlayer::Count_Down_Action() {
    for (const CountdownStep& step : kNumberSteps) {
        if (step.value != countdown_value) continue;
        for (engine::Sprite* sprite : countdown_sprites) showCountdownNumber(sprite, step.number);
        countdown_value = step.value - 1;
        audio().playEffect(step.sound);
        return;
    }
    if (countdown_value != 0) return;
    audio().playEffect(kStartSound);
    // The value stays at 0 from here on, so a timer left running would sound the start and
    // schedule removeScreen again on each call.
    unschedule(&TwoPlayer::Count_Down_Action);
    scheduleOnce(&TwoPlayer::removeScreen, kStartDelaySeconds);
    // The flag lets the spoken line be scheduled once only, however often this branch is reached.
    if (final_vocal_flag == 0) {
        scheduleOnce(&TwoPlayer::final_vocal, kStartDelaySeconds);
        final_vocal_flag = 1;
    }
}

void TwoPlayer::showCountdownNumber(engine::Sprite* sprite, const char* picture) {
    const engine::Vec2 f = design_factors();
    // One factor for both axes keeps the number's proportions: factors of 2 and 1 give 1.5, so it
    // starts at 4.5 and shrinks to 1.5.
    const float s = (f.x + f.y) / 2;
    // Without this, the last number's pending Hide could take the new one off the screen early.
    sprite->stopAllActions();
    sprite->setScale(3 * s);
    // If the picture can't be loaded, the sprite animates with the texture it already has.
    if (engine::Texture* texture = engine::TextureCache::instance().load(picture)) sprite->setTexture(texture);
    // Fades in at three times its size, shrinks to it, stays a moment, goes.
    sprite->runAction(engine::Sequence::create({
        engine::Show::create(),
        engine::FadeIn::create(kNumberStepSeconds),
        engine::ScaleTo::create(kNumberStepSeconds, s),
        engine::DelayTime::create(kNumberStepSeconds),
        engine::Hide::create(),
    }));
}

// Opens the race: the blocker stops showing and taking taps, and only then does the layer start to
// listen for touches.
void TwoPlayer::removeScreen() {
    blocker_menu->setVisible(false);
    blocker_menu->setEnabled(false);
    blocker_menu->setPosition(kParkedBlocker);
    setTouchEnabled(true);
}

void TwoPlayer::final_vocal() {
    if (engine::randomInt() % 2 == 1) {
        audio().playEffect("who draws the picture fast and perfect.mp3");
    } else {
        audio().playEffect("this 1 is for you and your friend.mp3");
    }
}

// Shared by several buttons and told apart by tag. An item of another type is ignored before the
// click sounds; an unknown tag only clicks.
void TwoPlayer::gallery_main(engine::Ref* item) {
    auto* button = dynamic_cast<engine::ImageMenuItem*>(item);
    if (!button) return;
    const int tag = button->tag();
    audio().playEffect("OTHER BUTTON.mp3");
    if (tag == 101) {
        // A tap during a slide starts the opposite one without stopping it:
        // the end step acts on the state at the moment it runs.
        engine::Vec2 target = kSettingsPlace;
        // State 1 is closed and 2 is open. When opening, the items must be visible before they
        // slide; when closing, they stay visible until the end step hides them.
        if (settings_state == 1) {
            sound_item->setVisible(true);
            share_item->setVisible(true);
            settings_state = 2;
            target = kSettingsOpenPlace;
        } else {
            settings_state = 1;
        }
        // The share item starts last and so arrives last, at 1.3 seconds against 1.2, which is why
        // it carries the end step for both.
        slideSettingsItem(share_item, 0.3f, target, true);
        slideSettingsItem(sound_item, 0.2f, target, false);
    } else if (tag == 102) {
        engine::Director::instance().replaceScene(HelloWorld::scene());
    } else if (tag == 104) {
        // The flag, the button's picture and the music itself must change together, as the next
        // tap goes by the flag alone.
        if (music == 1) {
            setButtonPictures(sound_item, "btn_sound-off.png");
            audio().pauseMusic();
            music = 0;
        } else {
            setButtonPictures(sound_item, "btn_sound-on.png");
            audio().resumeMusic();
            audio().playEffect("OTHER BUTTON.mp3");
            audio().setMusicVolume(0.15f);
            music = 1;
        }
    }
}

void TwoPlayer::slideSettingsItem(engine::ImageMenuItem* item, float delay, engine::Vec2 target, bool endsSlide) {
    std::vector<engine::FiniteTimeAction*> steps{
        engine::DelayTime::create(delay),
        engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, design_point(target.x, target.y))),
    };
    if (endsSlide) steps.push_back(engine::CallFunc::create(this, &TwoPlayer::Hide_Show_Setting_Button));
    item->runAction(engine::Sequence::create(steps));
}

void TwoPlayer::Hide_Show_Setting_Button() {
    if (settings_state == 1) {
        sound_item->setVisible(false);
        share_item->setVisible(false);
    } else if (settings_state == 2) {
        sound_item->setEnabled(true);
        share_item->setEnabled(false);
    }
}

// Each state gets a sprite of its own from the same picture, so the button looks alike pressed and
// at rest.
void TwoPlayer::setButtonPictures(engine::ImageMenuItem* item, const char* picture) {
    item->setSelectedImage(engine::Sprite::create(picture));
    item->setNormalImage(engine::Sprite::create(picture));
}

void TwoPlayer::next() {
    audio().playEffect("OTHER BUTTON.mp3");
    engine::Director::instance().replaceScene(TwoPlayer::scene());
}

void TwoPlayer::backKeyPressed() {
    // Stops a countdown sound or spoken line from playing on over the next screen.
    audio().stopAllEffects();
    engine::Director::instance().replaceScene(HelloWorld::scene());
}

void TwoPlayer::set_key_pad_on() { setBackKeyEnabled(true); }

void TwoPlayer::Count_Down_Method() {}

void TwoPlayer::Bg1() {}

void TwoPlayer::ScaleMyView() { scale_view_for_banner(this); }

void TwoPlayer::ScaleMyView_Init() { scale_view_for_banner_init(this); }
