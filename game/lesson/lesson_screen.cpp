/*
 * Builds the tracing screen for the lesson in lessonPicture and opens it to input in timed stages.
 * init() resets the shared lesson state, adds scenery, panels, step images, canvas and buttons,
 * then fills the checkpoint list; appendLastCheckpoint() adds the final point and hands over to
 * finishConstruction(). That order matters, because finishConstruction() needs the tool buttons
 * made by addToolPanel() and copies the checkpoint list, which must be complete by then.
 * lessonPicture has to stay the same while the screen lives, since the step code looks up its
 * table row again on each call.
 */
#include "game/lesson/lesson_screen.h"

#include "game/app/banner_space.h"
#include "game/drawing/design_factors.h"
#include "game/app/game_state.h"
#include "game/app/analytics_reporter.h"
#include "game/drawing/stroke_canvas.h"
#include "game/app/host_bridge.h"
#include "game/tables/lesson_path_table.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/point_array.h"
#include "engine/core/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

constexpr std::size_t kCheckpointCapacity = 1000;

// One sprite's slide from `start` to `rest`, both in design units.
struct Decor {
    const char* picture;
    engine::Vec2 start;
    engine::Vec2 rest;
};

// Needs an entry for each element of decorSprites, as init() indexes it up to that array's size.
// The first two slide in from the right, the third from above.
constexpr Decor kSlidingDecor[] = {
    {"drawing_main_objects_3.png", {1300, 641}, {852, 641}},
    {"drawing_main_objects_4.png", {1300, 207}, {989, 207}},
    {"drawing_main_objects_5.png", {53, 900}, {53, 730}},
};
constexpr Decor kSlidingPin{"drawing_main_objects_paper-pin.png", {1300, 543}, {974, 543}};

// Starts the slide but adds the sprite to nothing; the caller picks the parent and the z order.
engine::Sprite* slideIn(const Decor& decor) {
    engine::Sprite* sprite = designSprite(decor.picture, decor.start.x, decor.start.y);
    sprite->runAction(
        engine::EaseBackInOut::create(engine::MoveTo::create(0.5f, designPoint(decor.rest.x, decor.rest.y))));
    return sprite;
}

engine::ImageMenuItem* topButton(LessonScreen* screen, const char* picture, int tag) {
    engine::ImageMenuItem* item = engine::ImageMenuItem::create(picture, picture, screen, &LessonScreen::toggleSettingsFan);
    item->setTag(tag);
    return item;
}

}  // namespace

LessonScreen* LessonScreen::create() {
    LessonScreen* screen = new LessonScreen();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

engine::Scene* LessonScreen::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (LessonScreen* layer = LessonScreen::create()) scene->addChild(layer);
    return scene;
}

// The point lists come from createOwned() and are released here, unlike the nodes, which hang on
// the screen as children. Either is still null if init() stopped early.
LessonScreen::~LessonScreen() {
    engine::releaseIfSet(checkpoints);
    engine::releaseIfSet(allCheckpoints);
}

bool LessonScreen::init() {
    if (!engine::Layer::init()) return false;
    const engine::Vec2 f = designFactors();

    HostBridge::showPromotionPopup(false);
    AnalyticsReporter* analytics = AnalyticsReporter::create();
    if (analytics) {
        addChild(analytics);
        analytics->reportScreen("drawing main");
    }
    lessonStrokeMode = 2;
    // The score is a global that outlives the screen, so the last lesson's count has to be
    // cleared.
    lessonScore = 0;
    engine::AudioEngine::shared().playEffect("look at the picture given and start drawing.mp3");
    // blinkNextBigStep() starts the first guide only from 1. At 0, the value captureDrawing()
    // leaves behind, it would do nothing.
    bigStep = 1;
    settingsState = 1;
    tapMenuBand = 2;
    // captureDrawing() later sizes its render texture from this stored value.
    windowSize = engine::Director::instance().windowSize();
    setTouchEnabled(false);

    paperSprite = designSprite("drawing_main_objects_1.png", 512, 384);
    addChild(paperSprite, 0);
    background = designSprite("drawing_back_ground.png", 512, 384);
    addChild(background, 0);
    for (std::size_t i = 0; i < decorSprites.size(); ++i) {
        decorSprites[i] = slideIn(kSlidingDecor[i]);
        addChild(decorSprites[i], 10);
    }
    paperPins[0] = slideIn(kSlidingPin);
    addChild(paperPins[0], 10);
    paperPins[1] = designSprite("drawing_main_objects_paper-pin.png", 125, 722);
    paperPins[1]->setRotation(90);
    addChild(paperPins[1], 10);

    addToolPanel();
    // Also schedules the first small and big guides for 5.0 s from now, after the intro flash has
    // faded out at 4.0 s.
    setSmallStepImage();
    addColourStrip();

    canvasTexture = engine::RenderTexture::create(static_cast<int>(958 * f.x), static_cast<int>(720 * f.y));
    canvasTexture->setPosition(designPoint(512, 385));
    // z 5 puts the strokes over the paper and background at 0, and under the decor and small step
    // images at 10.
    addChild(canvasTexture, 5);

    brushSprite = engine::Sprite::create("White_Dot.png");
    brushSprite->setScale(0.3f * f.x, 0.3f * f.y);
    brushSprite->setColor(kPaletteColours[0]);
    brushSprite->setPosition(designPoint(5000, 700));
    addChild(brushSprite, -1);

    settingItem = topButton(this, "btn_setting.png", 101);
    settingItem->setScale(0.8f * f.x, f.y);
    homeItem = topButton(this, "btn_menu.png", 102);
    homeItem->setScale(0.8f * f.x, f.y);
    homeItem->setEnabled(false);
    shareItem = topButton(this, "btn_share.png", 104);
    // At scale 0 and disabled, the share button neither shows nor takes taps, though it stays in
    // the menu and is placed with the others.
    shareItem->setScale(0, 0);
    shareItem->setEnabled(false);
    soundItem = topButton(this, "btn_sound-on.png", 104);
    soundItem->setScale(0.8f * f.x, f.y);
    soundItem->setEnabled(false);
    const char* soundPicture = musicOn == 1 ? "btn_sound-on.png" : "btn_sound-off.png";
    // The item was made with the sound-on picture, so this brings it in line with the current
    // music setting.
    setButtonPicture(soundItem, soundPicture);
    if (musicOn == 1) engine::AudioEngine::shared().resumeMusic();
    nextItem = topButton(this, "btn_Next_2.png", 105);
    nextItem->setScale(f.x, f.y);
    nextItem->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 0.8f * f.x, 0.8f * f.y), engine::ScaleTo::create(0.2f, f.x, f.y)})));
    nextItem->setEnabled(false);
    nextItem->setVisible(false);

    // Overlapping items are hit in this order, so with the fan closed a tap
    // on the shared spot reaches the settings button.
    topMenu = engine::Menu::create({homeItem, shareItem, soundItem, nextItem, settingItem});
    addChild(topMenu, 10);
    topMenu->setPosition(0, 0);
    for (engine::ImageMenuItem* item : {settingItem, homeItem, shareItem, soundItem})
        item->setPosition(designPoint(200, 700));
    nextItem->setPosition(designPoint(927, 394));

    checkpoints = engine::PointArray::createOwned(kCheckpointCapacity);
    const auto path = lessonPathList(lessonPicture);
    // Stops one short, as appendLastCheckpoint() adds the final point: a path of three gives two
    // here and one there. Writing i + 1 < size() also copes with an empty path, where size() - 1
    // would wrap round.
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        checkpoints->add(designPoint(path[i].x, path[i].y));
    appendLastCheckpoint();
    return true;
}

// An empty path adds no point, but the construction is still finished.
void LessonScreen::appendLastCheckpoint() {
    const auto path = lessonPathList(lessonPicture);
    if (!path.empty()) checkpoints->add(designPoint(path.back().x, path.back().y));
    finishConstruction();
}

void LessonScreen::finishConstruction() {
    const engine::Vec2 f = designFactors();
    allCheckpoints = engine::PointArray::createOwned(kCheckpointCapacity);
    // Copies the points one by one into a second list, so taking points out of `checkpoints`
    // leaves the full set intact here.
    for (const engine::Vec2& checkpoint : checkpoints->points()) allCheckpoints->add(checkpoint);
    engine::log("mypointarray->count()==%d", static_cast<int>(checkpoints->count()));
    // The first small step image fades in from 5.0 s to 6.0 s, so drawing opens half a second
    // after it is in full view.
    scheduleOnce(&LessonScreen::enableTouch, 6.5f);

    fingerParticle = engine::ParticleSystem::create("title.plist");
    fingerParticle->setScale(f.x, f.y);
    addChild(fingerParticle, 5);
    // Given in the screen's own points, so it does not go through designPoint().
    fingerParticle->setPosition(kParkedSparkle);

    // The pencil shows as the selected tool, without its sound.
    for (engine::ImageMenuItem* tool : toolItems) tool->stopAllActions();
    startToolPulse(toolItems[0]);

    schedule(&LessonScreen::applyBannerSpace);
    applyBannerSpaceAtOnce();
    // The back key works from here on, 5.0 s before touch does, so the lesson can be left during
    // the intro.
    scheduleOnce(&LessonScreen::enableBackKey, 1.5f);
}

void LessonScreen::applyBannerSpace() { squeezeForBanner(this); }

void LessonScreen::applyBannerSpaceAtOnce() { squeezeForBannerAtOnce(this); }

void LessonScreen::enableBackKey() { setBackKeyEnabled(true); }

void LessonScreen::enableTouch() { setTouchEnabled(true); }
