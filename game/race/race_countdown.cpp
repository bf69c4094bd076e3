// The race's countdown, its top buttons, next, the back key and the
// banner-space squeeze.
#include <array>
#include <vector>

#include "game/app/screen_flow.h"
#include "game/app/banner_space.h"
#include "game/drawing/design_factors.h"
#include "game/app/game_state.h"
#include "game/race/race_screen.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"

namespace {

engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }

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
constexpr float kStartDelaySeconds = 1.0f;
// Timed three times for a number, for its fade, its shrink and its stay, so the number is gone
// after 3 x 0.2 = 0.6 s.
constexpr float kNumberStepSeconds = 0.2f;

constexpr engine::Vec2 kSettingsPlace{100, 700};
constexpr engine::Vec2 kSettingsOpenPlace{100, 600};
constexpr float kSlideSeconds = 1.0f;

}  // namespace

// A call plays one step and lowers `countdownValue`: from 3, three calls show 3, 2 and 1, and the
// fourth finds 0 and starts the race.
void RaceScreen::countdownStep() {
    for (const CountdownStep& step : kNumberSteps) {
        if (step.value != countdownValue) continue;
        for (engine::Sprite* sprite : countdownSprites) showCountdownNumber(sprite, step.number);
        countdownValue = step.value - 1;
        audio().playEffect(step.sound);
        // Without this return the lowered value would match the next row at once, and 3, 2 and 1
        // would all run in a single call.
        return;
    }
    // A value outside 0 to 3 does nothing and leaves the step scheduled.
    if (countdownValue != 0) return;
    audio().playEffect(kStartSound);
    // The value stays 0 from here on, so a step left scheduled would sound the start again at
    // every call.
    unschedule(&RaceScreen::countdownStep);
    scheduleOnce(&RaceScreen::removeCountdownBlocker, kStartDelaySeconds);
    // The voice has the same delay as the blocker's removal; the flag keeps this screen from
    // scheduling it a second time.
    if (startVoicePlayed == 0) {
        scheduleOnce(&RaceScreen::startVoice, kStartDelaySeconds);
        startVoicePlayed = 1;
    }
}

// The scale is the mean of both factors: with 2 and 1.5 it is 1.75, so the number starts at 5.25.
// Earlier actions are stopped first, so that a pending hide of the last number cannot cut this one
// short.
void RaceScreen::showCountdownNumber(engine::Sprite* sprite, const char* picture) {
    const engine::Vec2 f = designFactors();
    const float s = (f.x + f.y) / 2;
    sprite->stopAllActions();
    sprite->setScale(3 * s);
    // If the picture cannot be loaded, the sprite keeps its old one and the animation still runs.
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

void RaceScreen::removeCountdownBlocker() {
    blockerMenu->setVisible(false);
    blockerMenu->setEnabled(false);
    blockerMenu->setPosition(kParkedBlocker);
    setTouchEnabled(true);
}

void RaceScreen::startVoice() {
    if (engine::randomInt() % 2 == 1) {
        audio().playEffect("who draws the picture fast and perfect.mp3");
    } else {
        audio().playEffect("this 1 is for you and your friend.mp3");
    }
}

void RaceScreen::toggleSettingsFan(engine::Ref* item) {
    // An item of another type, or null, gives null here and the tap is ignored.
    auto* button = dynamic_cast<engine::ImageMenuItem*>(item);
    if (!button) return;
    const int tag = button->tag();
    audio().playEffect("OTHER BUTTON.mp3");
    if (tag == 101) {
        // A tap during a slide starts the opposite one without stopping it:
        // the end step acts on the state at the moment it runs.
        engine::Vec2 target = kSettingsPlace;
        // State 1 is closed and 2 is open; a tap in a state other than 1 closes. The items must be
        // visible before they slide out; on the way back they stay visible until settingsFanMoved
        // hides them.
        if (settingsState == 1) {
            soundItem->setVisible(true);
            shareItem->setVisible(true);
            settingsState = 2;
            target = kSettingsOpenPlace;
        } else {
            settingsState = 1;
        }
        // Share arrives last, after 0.3 + 1 = 1.3 s against 0.2 + 1 = 1.2 s for sound, so it
        // carries the end step.
        slideSettingsItem(shareItem, 0.3f, target, true);
        slideSettingsItem(soundItem, 0.2f, target, false);
    } else if (tag == 102) {
        showMainMenu();
    } else if (tag == 104) {
        if (musicOn == 1) {
            setButtonPictures(soundItem, "btn_sound-off.png");
            audio().pauseMusic();
            musicOn = 0;
        } else {
            setButtonPictures(soundItem, "btn_sound-on.png");
            audio().resumeMusic();
            audio().playEffect("OTHER BUTTON.mp3");
            audio().setMusicVolume(0.15f);
            musicOn = 1;
        }
    }
}

void RaceScreen::slideSettingsItem(engine::ImageMenuItem* item, float delay, engine::Vec2 target, bool endsSlide) {
    std::vector<engine::FiniteTimeAction*> steps{
        engine::DelayTime::create(delay),
        engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, designPoint(target.x, target.y))),
    };
    if (endsSlide) steps.push_back(engine::CallFunc::create(this, &RaceScreen::settingsFanMoved));
    item->runAction(engine::Sequence::create(steps));
}

void RaceScreen::settingsFanMoved() {
    if (settingsState == 1) {
        soundItem->setVisible(false);
        shareItem->setVisible(false);
    } else if (settingsState == 2) {
        soundItem->setEnabled(true);
        shareItem->setEnabled(false);
    }
}

void RaceScreen::setButtonPictures(engine::ImageMenuItem* item, const char* picture) {
    item->setSelectedImage(engine::Sprite::create(picture));
    item->setNormalImage(engine::Sprite::create(picture));
}

void RaceScreen::onNext() {
    audio().playEffect("OTHER BUTTON.mp3");
    showRace();
}

// Effects are stopped before the change, so that a spoken line does not go on over the main menu;
// the music is left alone.
void RaceScreen::backKeyPressed() {
    audio().stopAllEffects();
    showMainMenu();
}

void RaceScreen::enableBackKey() { setBackKeyEnabled(true); }

void RaceScreen::onBlocker() {}

void RaceScreen::onResultPanel() {}

void RaceScreen::applyBannerSpace() { squeezeForBanner(this); }

void RaceScreen::applyBannerSpaceAtOnce() { squeezeForBannerAtOnce(this); }
