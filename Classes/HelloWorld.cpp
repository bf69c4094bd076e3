/*
 * Builds and runs the main menu. scene wraps a layer whose init lays out the background, decor,
 * language flag, buttons and title cover, then starts the repeating timers, the music and the
 * banner scaling. win_size has to be read before the layout helpers, which scale by it, and the
 * background must exist before reset copies it onto the title cover. Positions are design points
 * stretched to the window, and the sliding, growing and pulsing are actions that run side by side
 * on the sprites.
 */
#include "Classes/HelloWorld.h"

#include <cstdio>
#include <iterator>
#include <new>
#include <vector>

#include "Classes/BannerSqueeze.h"
#include "Classes/DesignFactors.h"
#include "Classes/DeviceLanguageMap.h"
#include "Classes/GameGlobals.h"
#include "Classes/GoogleAnalytics.h"
#include "Classes/LanguageSelection.h"
#include "Classes/MainMenuLayout.h"
#include "Classes/demoClass.h"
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

// The pointer to member lets addDecor make every piece in one loop and still store each sprite in
// its own field.
struct DecorPiece {
    engine::Sprite* HelloWorld::*member;
    const char* picture;
    engine::Vec2 start;
    engine::Vec2 end;  // where a sliding piece comes to rest; equal to start for a still one
};

// In the order they are added, each at z 5.
constexpr DecorPiece kDecor[] = {
    {&HelloWorld::dropper_sprite, "main_Color_dropper.png", {36, 765}, {36, 765}},
    {&HelloWorld::palette_sprite, "main_Color_pallet.png", {487, 21}, {487, 21}},
    {&HelloWorld::pencil_bunch, "main_Pencil_Bunch.png", {1300, 190}, {1000, 190}},
    {&HelloWorld::small_pencil, "main_Pencil_Small.png", {-250, 206}, {10, 206}},
    {&HelloWorld::pin_sprite, "main_U_Pin.png", {126, 1000}, {126, 716}},
};

constexpr engine::Vec2 kObjectPlaces[HelloWorld::kObjectCount] = {
    {877, 396}, {287, 107}, {135, 588}, {706, 113}, {896, 662},
};

// The picture of each LanguageID; any other value, 11 included, shows English.
constexpr const char* kFlagPictures[] = {
    "Chinese.png",  "French.png", "German.png", "Spanish.png", "Russian.png", "Korian.png",
    "japanese.png", "Dutch.png",  "Arabic.png", "Hindi.png",   "English.png",
};

const char* flagPicture(int languageId) {
    if (languageId < 0 || languageId >= static_cast<int>(std::size(kFlagPictures))) return "English.png";
    return kFlagPictures[languageId];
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
    const engine::Vec2 swollen = scales.of(0.9f, 1.1f);
    std::vector<engine::FiniteTimeAction*> swing;
    if (withPause) swing.push_back(engine::DelayTime::create(kPulsePauseSeconds));
    swing.push_back(engine::ScaleTo::create(kPulseHalfSeconds, swollen.x, swollen.y));
    swing.push_back(engine::ScaleTo::create(kPulseHalfSeconds, rest.x, rest.y));
    return engine::RepeatForever::create(engine::Sequence::create(swing));
}

// A picture at a design point, stretched by the window's factors, added at z.
engine::Sprite* addSprite(engine::Layer* layer, const char* picture, engine::Vec2 design, int z) {
    engine::Sprite* sprite = design_sprite(picture, design.x, design.y);
    layer->addChild(sprite, z);
    return sprite;
}

}  // namespace

// init can fail, so it is kept out of the constructor: a layer that fails is deleted at once,
// while a good one is handed to the autorelease pool and stays alive through the parent it is
// added to.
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

HelloWorld::~HelloWorld() {
    // Our popups go with us. A newer menu may already hold one of its own.
    if (lang && lang->parent() == this) forget_language_popup();
}

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    demoClass::KIVPromotion_ShowMoreButton();
    titleVoiceLock = 1;
    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics, 0);
    analytics->call_google_analytics("HelloWorld");
    setBackKeyEnabled(true);
    demoClass::KIVPromotion_ShowHomeScreenPopup(true);
    engine::AudioEngine::shared().playEffect(kTitleVoice);
    setTouchEnabled(true);
    demoClass::KIVPromotion_ShowMoreButton();
    win_size = engine::Director::instance().windowSize();

    background_sprite = addSprite(this, "main_screen_background.png", {512, 384}, 0);
    addDecor();
    addLanguageFlag();
    addButtons();
    addTitleCover();

    schedule(&HelloWorld::rendom_effects, kTimerSeconds, engine::Scheduler::kRepeatForever, kFirstIdleAnimationSeconds);
    schedule(&HelloWorld::tital_name, kTimerSeconds, engine::Scheduler::kRepeatForever, kFirstTitleUnlockSeconds);
    startMenuMusic();
    schedule(&HelloWorld::ScaleMyView);
    ScaleMyView_Init();
    return true;
}

void HelloWorld::addDecor() {
    const MenuScales scales(win_size);
    for (const DecorPiece& piece : kDecor) {
        engine::Sprite* sprite = addSprite(this, piece.picture, piece.start, 5);
        // A still piece has equal start and end and gets no action; the others slide in from
        // outside the design area, such as small_pencil from x -250 to 10.
        if (!(piece.start == piece.end)) sprite->runAction(slideTo(scales.at(piece.end)));
        this->*piece.member = sprite;
    }

    for (int k = 0; k < kObjectCount; ++k) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "main_object_%d.png", k + 1);
        object_sprites[k] = addSprite(this, picture, kObjectPlaces[k], 5);
    }

    // Kept out of kDecor because it sits at z 10, above the table's pieces at 5.
    big_pencil = addSprite(this, "main_Pencil_Big.png", {-250, 446}, 10);
    big_pencil->runAction(slideTo(scales.at(176, 446)));
}

void HelloWorld::addLanguageFlag() {
    const MenuScales scales(win_size);
    // Must run first: the flag and the code passed to My_LanguageCodeIs both read LanguageID,
    // which this call sets.
    update_language_id();
    language_flag = addSprite(this, LanguageID == kLanguageEnglish ? "English.png" : "Chinese.png", {500, 585}, 5);
    const engine::Vec2 flagScale = scales.of(0.9f, 0.9f);
    language_flag->setScale(flagScale.x, flagScale.y);
    demoClass::My_LanguageCodeIs(LanguageID);
    // Every flag picture has one size, so the swap keeps the whole picture.
    language_flag->setTexture(flagPicture(LanguageID));
}

// Two scale actions on one button must not overlap. growIn ends after 1 + 1 = 2 s, and a pulse
// with a pause waits 2 s before its first swing, so growth is over by then. Shortening the pause
// or lengthening the growth would have both set the scale together.
void HelloWorld::addButtons() {
    const MenuScales scales(win_size);
    const engine::Vec2 rest = scales.of(0.8f, 1);

    play_button = addSprite(this, "Mainscreen_play.png", {510, 242}, 5);
    play_button->setScale(0);
    play_button->runAction(growIn(rest));
    // The 2 s pause also lets the button finish growing before its first turn.
    play_button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(kPlayTurnPauseSeconds), engine::RotateBy::create(kPlayTurnSeconds, -360)})));

    language_button = addSprite(this, "Mainscreen_multy.png", {123, 141}, 5);
    language_button->setScale(scales.mean());
    language_button->runAction(pulse(scales, rest, false));

    sound_button = addSprite(this, "main_Sound_On.png", {1300, 358}, 5);
    sound_button->runAction(slideTo(scales.at(706, 358)));
    sound_button->runAction(pulse(scales, rest, true));
    // The picture is set from the global flag because a newly built menu has to show a sound
    // choice made earlier in the run.
    if (music == 1) {
        sound_button->setTexture("main_Sound_On.png");
        engine::AudioEngine::shared().resumeMusic();
    } else {
        sound_button->setTexture("main_Sound_Off.png");
    }

    two_player_button = addSprite(this, "mainscreen_2_Player.png", {834, 255}, 5);
    two_player_button->setScale(0);
    two_player_button->runAction(growIn(scales.of(1, 1)));
    two_player_button->runAction(pulse(scales, rest, true));

    edit_button = addSprite(this, "mainscreen_Edit.png", {181, 261}, 5);
    edit_button->setScale(0);
    edit_button->runAction(growIn({scales.mean(), scales.mean()}));
    edit_button->runAction(pulse(scales, rest, true));

    // Shown only once a drawing has been saved to the gallery.
    history_button = addSprite(this, "Mainscreen_History_.png", {101, 360}, 5);
    // The pulse is also what brings the button in: it waits 2 s and then scales up from 0. Without
    // a saved drawing no pulse starts and the button stays at scale 0.
    history_button->setScale(0);
    if (engine::SettingsStore::instance().getInt(kDrawingComesFromHomeScreen) == 1)
        history_button->runAction(pulse(scales, scales.of(0.8f, 1.1f), true));
}

// Board and cover share z 2, so the cover, added later, is drawn over the board, while the buttons
// at z 5 stay above both. The cover carries a copy of the background, which makes the title look
// absent.
void HelloWorld::addTitleCover() {
    title_board = addSprite(this, "main_class_1.png", {362, 485}, 2);
    title_cover = engine::RenderTexture::create(static_cast<int>(win_size.width), static_cast<int>(win_size.height));
    title_cover->setPosition(win_size.width / 2, win_size.height / 2);
    title_cover->sprite()->setBlendFunc(engine::kBlendAlphaOver);
    addChild(title_cover, 2);
    reset();
}

// Draws background_sprite afresh over the whole cover, so anything done to the cover before is
// lost. The background has to exist, and its drawing must stand between begin and end.
void HelloWorld::reset() {
    title_cover->clear({0, 0, 0, 1});
    title_cover->begin();
    background_sprite->visit();
    title_cover->end();
}

void HelloWorld::startMenuMusic() {
    if (music != 1) return;
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    // Stopped first so the menu's track starts from its beginning each time the menu is built.
    audio.stopMusic();
    audio.playMusic("MAIN SCREEN.mp3", true);
    audio.setMusicVolume(kMenuMusicVolume);
}

// Passes the layer itself, so the sprites added to it follow its scaling without being handled
// singly.
void HelloWorld::ScaleMyView() { scale_view_for_banner(this); }

void HelloWorld::ScaleMyView_Init() { scale_view_for_banner_init(this); }
