/*
 * Assembles the opening menu and keeps it animated. init adds the background, decor, language
 * flag, buttons and title cover in that order, then starts the timers and the music; positions are
 * written in design units and turned into window points by designSprite or MenuScales. Sliding
 * pieces start beyond the window's edge and several buttons grow from nothing, so the layout takes
 * about two seconds to settle. musicOn, languageId and languagePopup live outside the class and
 * outlast one menu, which is how a rebuilt menu comes up in the newly chosen language.
 */
#include "game/menu/main_menu.h"

#include <cstdio>
#include <iterator>
#include <new>
#include <vector>

#include "game/app/banner_space.h"
#include "game/drawing/design_factors.h"
#include "game/app/device_language.h"
#include "game/app/game_state.h"
#include "game/app/analytics_reporter.h"
#include "game/menu/language_popup.h"
#include "game/menu/main_menu_layout.h"
#include "game/app/host_bridge.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"

namespace {

constexpr float kSlideSeconds = 1.5f;
constexpr float kGrowDelaySeconds = 1.0f;
constexpr float kGrowSeconds = 1.0f;
constexpr float kPulsePauseSeconds = 2.0f;
constexpr float kPulseHalfSeconds = 0.5f;
constexpr float kPlayTurnPauseSeconds = 2.0f;
constexpr float kPlayTurnSeconds = 1.5f;
constexpr float kTimerSeconds = 1.5f;
constexpr float kFirstIdleAnimationSeconds = 1.5f;
constexpr float kFirstTitleUnlockSeconds = 1.0f;

// The member pointer lets addDecor store each sprite in its own field from one loop. Positions are
// design units.
struct DecorPiece {
    engine::Sprite* MainMenu::*member;
    const char* picture;
    engine::Vec2 start;
    engine::Vec2 end;  // where a sliding piece comes to rest; equal to start for a still one
};

// In the order they are added, each at z 5.
constexpr DecorPiece kDecor[] = {
    {&MainMenu::dropperSprite, "main_Color_dropper.png", {36, 765}, {36, 765}},
    {&MainMenu::paletteSprite, "main_Color_pallet.png", {487, 21}, {487, 21}},
    {&MainMenu::pencilBunch, "main_Pencil_Bunch.png", {1300, 190}, {1000, 190}},
    {&MainMenu::smallPencil, "main_Pencil_Small.png", {-250, 206}, {10, 206}},
    {&MainMenu::pinSprite, "main_U_Pin.png", {126, 1000}, {126, 716}},
};

constexpr engine::Vec2 kObjectPlaces[MainMenu::kObjectCount] = {
    {877, 396}, {287, 107}, {135, 588}, {706, 113}, {896, 662},
};

// The picture of each languageId; any other value, 11 included, shows English.
constexpr const char* kFlagPictures[] = {
    "Chinese.png",  "French.png", "German.png", "Spanish.png", "Russian.png", "Korian.png",
    "japanese.png", "Dutch.png",  "Arabic.png", "Hindi.png",   "English.png",
};

const char* flagPicture(int language) {
    if (language < 0 || language >= static_cast<int>(std::size(kFlagPictures))) return "English.png";
    return kFlagPictures[language];
}

engine::FiniteTimeAction* slideTo(engine::Vec2 end) {
    return engine::EaseBackInOut::create(engine::MoveTo::create(kSlideSeconds, end));
}

// Waits 1 s, then scales to the given scale in 1 s.
engine::FiniteTimeAction* growIn(engine::Vec2 scale) {
    return engine::Sequence::create(
        {engine::DelayTime::create(kGrowDelaySeconds), engine::ScaleTo::create(kGrowSeconds, scale.x, scale.y)});
}

// To (0.9, 1.1) and back to `rest`, for as long as the screen is shown; with
// a pause of 2 s before each swing when `withPause`.
engine::Action* pulse(const MenuScales& scales, engine::Vec2 rest, bool withPause) {
    // The pause matters for buttons that also grow in: growIn waits 1 s and scales for 1 s, so it
    // is done at 2 s, just when the first swing starts. Without the pause two actions would set
    // the scale at once.
    const engine::Vec2 swollen = scales.of(0.9f, 1.1f);
    std::vector<engine::FiniteTimeAction*> swing;
    if (withPause) swing.push_back(engine::DelayTime::create(kPulsePauseSeconds));
    swing.push_back(engine::ScaleTo::create(kPulseHalfSeconds, swollen.x, swollen.y));
    swing.push_back(engine::ScaleTo::create(kPulseHalfSeconds, rest.x, rest.y));
    return engine::RepeatForever::create(engine::Sequence::create(swing));
}

// A picture at a design point, stretched by the window's factors, added at z.
engine::Sprite* addSprite(engine::Layer* layer, const char* picture, engine::Vec2 design, int z) {
    engine::Sprite* sprite = designSprite(picture, design.x, design.y);
    layer->addChild(sprite, z);
    return sprite;
}

}  // namespace

MainMenu* MainMenu::create() {
    auto* layer = new (std::nothrow) MainMenu();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

engine::Scene* MainMenu::scene() {
    engine::Scene* scene = engine::Scene::create();
    // A failed create gives an empty scene rather than null.
    if (MainMenu* layer = create()) scene->addChild(layer);
    return scene;
}

MainMenu::~MainMenu() {
    // Our popups go with us. A newer menu may already hold one of its own.
    if (languagePopup && languagePopup->parent() == this) forgetLanguagePopup();
}

bool MainMenu::init() {
    if (!Layer::init()) return false;
    HostBridge::showPromotionMoreButton();
    // Set before the title voice plays below; unlockTitleVoice first runs 1 s after it is
    // scheduled.
    titleVoiceLock = 1;
    AnalyticsReporter* analytics = AnalyticsReporter::create();
    addChild(analytics, 0);
    analytics->reportScreen("HelloWorld");
    setBackKeyEnabled(true);
    HostBridge::showPromotionPopup(true);
    engine::AudioEngine::shared().playEffect(kTitleVoice);
    setTouchEnabled(true);
    HostBridge::showPromotionMoreButton();
    windowSize = engine::Director::instance().windowSize();

    // Must come before addTitleCover, which draws this sprite into its texture.
    background = addSprite(this, "main_screen_background.png", {512, 384}, 0);
    addDecor();
    addLanguageFlag();
    addButtons();
    addTitleCover();

    schedule(&MainMenu::pickIdleAnimation, kTimerSeconds, engine::Scheduler::kRepeatForever, kFirstIdleAnimationSeconds);
    schedule(&MainMenu::unlockTitleVoice, kTimerSeconds, engine::Scheduler::kRepeatForever, kFirstTitleUnlockSeconds);
    startMenuMusic();
    schedule(&MainMenu::applyBannerSpace);
    // The scheduled squeeze waits for the next tick; this call applies it now, so the menu is not
    // first shown at its full height.
    applyBannerSpaceAtOnce();
    return true;
}

void MainMenu::addDecor() {
    const MenuScales scales(windowSize);
    for (const DecorPiece& piece : kDecor) {
        engine::Sprite* sprite = addSprite(this, piece.picture, piece.start, 5);
        // designSprite has converted the start, but the end still needs scales.at. The pin, for
        // example, falls from design y 1000, above the 768-unit screen, to 716.
        if (!(piece.start == piece.end)) sprite->runAction(slideTo(scales.at(piece.end)));
        this->*piece.member = sprite;
    }

    // The array counts from 0 and the pictures from 1: decorObjects[0] shows main_object_1.png.
    for (int k = 0; k < kObjectCount; ++k) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "main_object_%d.png", k + 1);
        decorObjects[k] = addSprite(this, picture, kObjectPlaces[k], 5);
    }

    bigPencil = addSprite(this, "main_Pencil_Big.png", {-250, 446}, 10);
    bigPencil->runAction(slideTo(scales.at(176, 446)));
}

void MainMenu::addLanguageFlag() {
    const MenuScales scales(windowSize);
    // Has to run first: the pictures and the report to the host below all use languageId.
    updateLanguageId();
    // A starting picture only; setTexture below puts in the real one, so language 1 begins as
    // Chinese.png and ends as French.png.
    languageFlag = addSprite(this, languageId == kLanguageEnglish ? "English.png" : "Chinese.png", {500, 585}, 5);
    const engine::Vec2 flagScale = scales.of(0.9f, 0.9f);
    languageFlag->setScale(flagScale.x, flagScale.y);
    HostBridge::reportLanguageCode(languageId);
    // Every flag picture has one size, so the swap keeps the whole picture.
    languageFlag->setTexture(flagPicture(languageId));
}

void MainMenu::addButtons() {
    const MenuScales scales(windowSize);
    const engine::Vec2 rest = scales.of(0.8f, 1);

    playButton = addSprite(this, "Mainscreen_play.png", {510, 242}, 5);
    playButton->setScale(0);
    playButton->runAction(growIn(rest));
    // The first turn starts at 2 s, when growIn has ended. A full -360 degrees brings the button
    // back to the same angle, so the repeats don't drift.
    playButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(kPlayTurnPauseSeconds), engine::RotateBy::create(kPlayTurnSeconds, -360)})));

    languageButton = addSprite(this, "Mainscreen_multy.png", {123, 141}, 5);
    languageButton->setScale(scales.mean());
    languageButton->runAction(pulse(scales, rest, false));

    soundButton = addSprite(this, "main_Sound_On.png", {1300, 358}, 5);
    soundButton->runAction(slideTo(scales.at(706, 358)));
    // The slide changes the position and the pulse the scale, so both can run together.
    soundButton->runAction(pulse(scales, rest, true));
    if (musicOn == 1) {
        soundButton->setTexture("main_Sound_On.png");
        engine::AudioEngine::shared().resumeMusic();
    } else {
        soundButton->setTexture("main_Sound_Off.png");
    }

    twoPlayerButton = addSprite(this, "mainscreen_2_Player.png", {834, 255}, 5);
    twoPlayerButton->setScale(0);
    twoPlayerButton->runAction(growIn(scales.of(1, 1)));
    twoPlayerButton->runAction(pulse(scales, rest, true));

    editButton = addSprite(this, "mainscreen_Edit.png", {181, 261}, 5);
    editButton->setScale(0);
    editButton->runAction(growIn({scales.mean(), scales.mean()}));
    editButton->runAction(pulse(scales, rest, true));

    // Shown only once a drawing has been saved to the gallery.
    historyButton = addSprite(this, "Mainscreen_History_.png", {101, 360}, 5);
    // Stays at scale 0, and so invisible, unless the setting is 1. Then the pulse itself brings
    // the button up: after its 2 s pause the first half-swing scales it from 0 in 0.5 s.
    historyButton->setScale(0);
    if (engine::SettingsStore::instance().getInt(kDrawingComesFromHomeScreen) == 1)
        historyButton->runAction(pulse(scales, scales.of(0.8f, 1.1f), true));
}

// Board and cover share z 2, so the order of adding decides: the cover comes second and lies over
// the board. Being a copy of the background, it hides the board without showing an edge. The decor
// at z 5 stays in front.
void MainMenu::addTitleCover() {
    titleBoard = addSprite(this, "main_class_1.png", {362, 485}, 2);
    titleCover = engine::RenderTexture::create(static_cast<int>(windowSize.width), static_cast<int>(windowSize.height));
    titleCover->setPosition(windowSize.width / 2, windowSize.height / 2);
    titleCover->sprite()->setBlendFunc(engine::kBlendAlphaOver);
    addChild(titleCover, 2);
    paintTitleCover();
}

void MainMenu::paintTitleCover() {
    // Clearing first discards whatever the texture held, so another call gives a whole cover
    // again. begin and end send the background's drawing into the texture instead of to the
    // screen.
    titleCover->clear({0, 0, 0, 1});
    titleCover->begin();
    background->visit();
    titleCover->end();
}

// With the music switched off this returns before touching the player. Otherwise stopping first
// makes the track start from its beginning, even though addButtons has just resumed the music.
void MainMenu::startMenuMusic() {
    if (musicOn != 1) return;
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.stopMusic();
    audio.playMusic("MAIN SCREEN.mp3", true);
    audio.setMusicVolume(kMenuMusicVolume);
}

void MainMenu::applyBannerSpace() { squeezeForBanner(this); }

void MainMenu::applyBannerSpaceAtOnce() { squeezeForBannerAtOnce(this); }
