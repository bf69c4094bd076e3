/*
 * Builds a wide strip of lesson buttons, slides it in, and then lets a drag move it page by page.
 * Touch stays off until the slide is over, since a touch on the strip stops its motion. After that
 * touchesBegan notes where finger and strip start, touchesMoved shifts the strip by the finger's
 * way, and settleStrip snaps it to a page. A tapped button stores its lesson in a global, and
 * openLesson changes the screen after a delay. The strip's position is in scaled units and the
 * paging helpers count in design units, so values are divided or multiplied by the width factor
 * between them.
 */
#include "game/lesson/lesson_picker.h"

#include "game/app/screen_flow.h"
#include "game/app/banner_space.h"
#include "game/widgets/tap_menu.h"
#include "game/drawing/design_factors.h"
#include "game/app/game_state.h"
#include "game/lesson/picker_paging.h"
#include "game/app/host_bridge.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/touch.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

// Centres of a page's four buttons, page 1; page p is shifted right by 1024 (p - 1).
constexpr engine::Vec2 kSlots[] = {{280, 530}, {730, 530}, {280, 230}, {730, 230}};

// Lessons count from 1, so 1 is taken off before dividing. Lesson 7 gives page 6 / 4 + 1 = 2 and
// slot 6 % 4 = 2, which is {280, 230} moved one page right.
engine::Vec2 lessonPlace(int lesson) {
    const int page = (lesson - 1) / 4 + 1;
    const engine::Vec2 slot = kSlots[(lesson - 1) % 4];
    return {slot.x + picker_paging::kPageWidth * static_cast<float>(page - 1), slot.y};
}

}  // namespace

LessonPicker* LessonPicker::create() {
    LessonPicker* screen = new LessonPicker();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

engine::Scene* LessonPicker::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (LessonPicker* layer = LessonPicker::create()) scene->addChild(layer);
    return scene;
}

bool LessonPicker::init() {
    if (!engine::Layer::init()) return false;
    const engine::Vec2 f = designFactors();

    HostBridge::showPromotionPopup(false);
    // Clears the flag that the lesson's popup may have set, so it does not carry over into the
    // next visit to free drawing.
    freeDrawingBlankSheet = 0;
    HostBridge::showPromotionMoreButton();
    HostBridge::showFullScreenAd();
    tapMenuBand = 0;
    setTouchEnabled(false);

    background = designSprite("level_screen_Bg.png", 512, 384);
    addChild(background, 0);

    backItem = engine::ImageMenuItem::create("btn_privios.png", "btn_privios.png", this, &LessonPicker::onBack);
    backItem->setScale(0.8f * f.x, f.y);
    backItem->setEnabled(false);
    backMenu = engine::Menu::create({backItem});
    addChild(backMenu, 1);
    backMenu->setPosition(0, 0);
    // The menu is moved, not the button, which stays at the menu's origin.
    backMenu->runAction(
        engine::Sequence::create({engine::EaseBackInOut::create(engine::MoveTo::create(1.0f, designPoint(80, 700)))}));

    // With alpha 0 the layer itself is not seen. Its size still matters: touchesBegan tests the
    // finger against its bounding box.
    pageLayer = engine::ColorLayer::create({255, 0, 0, 0}, picker_paging::kPageCount * picker_paging::kPageWidth * f.x,
                                            768 * f.y);
    addChild(pageLayer, 5);
    // The same 2.0 s as the slide below; change them together, or a touch could stop the strip
    // halfway in.
    scheduleOnce(&LessonPicker::enableTouch, 2.0f);
    // Starting 8000 units to the left, the strip runs past from its last page and comes to rest on
    // page 1.
    pageLayer->setPosition(designPoint(-8000, 0));
    pageLayer->runAction(engine::MoveTo::create(2.0f, {0, 0}));

    char picture[32];
    for (int k = 1; k <= kLessonCount; ++k) {
        std::snprintf(picture, sizeof picture, "level_screen_%d.png", k);
        engine::ImageMenuItem* item =
            engine::ImageMenuItem::create(picture, picture, this, &LessonPicker::onLessonButton);
        item->setScale(0.85f * f.x, f.y);
        // onLessonButton reads the lesson back from this tag, which counts from 1 while the arrays
        // count from 0.
        item->setTag(k);
        item->setEnabled(false);
        lessonItems[static_cast<std::size_t>(k - 1)] = item;
        TapMenu* menu = TapMenu::create(item, nullptr);
        menu->setPosition(0, 0);
        pageLayer->addChild(menu, 0);
        lessonMenus[static_cast<std::size_t>(k - 1)] = menu;
        const engine::Vec2 place = lessonPlace(k);
        menu->setPosition(designPoint(place.x, place.y));
    }

    // With music off nothing is called here, so the player is left as it was.
    if (musicOn == 1) {
        engine::AudioEngine& audio = engine::AudioEngine::shared();
        audio.stopMusic();
        audio.playMusic("LEVEL SCREEN.mp3", true);
        audio.setMusicVolume(0.15f);
    }

    applyBannerSpaceAtOnce();
    schedule(&LessonPicker::applyBannerSpace);
    scheduleOnce(&LessonPicker::enableBackKey, 1.5f);
    return true;
}

void LessonPicker::enableTouch() {
    for (engine::ImageMenuItem* item : lessonItems) item->setEnabled(true);
    backItem->setEnabled(true);
    setTouchEnabled(true);
}

// Runs at 1.5 s, so the back key works half a second before the back button on the screen does.
void LessonPicker::enableBackKey() { setBackKeyEnabled(true); }

void LessonPicker::applyBannerSpace() { squeezeForBanner(this, BannerSqueezeStyle::TopEdgeAlways); }

void LessonPicker::applyBannerSpaceAtOnce() { squeezeForBannerAtOnce(this, BannerSqueezeStyle::TopEdgeAlways); }

void LessonPicker::storeTouchLocation(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touchLocation = convertToNodeSpace(touches.front()->location());
}

void LessonPicker::touchesBegan(const std::vector<engine::Touch*>& touches) {
    // The list must not be empty below, where its first touch is read directly.
    if (touches.empty()) return;
    storeTouchLocation(touches);
    tapPoint = convertToNodeSpace(pageLayer->convertToNodeSpace(touches.front()->location()));
    // The bounding box is in this layer's coordinates, as touchLocation is, so the two can be
    // compared without converting.
    if (pageLayer->boundingBox().containsPoint(touchLocation)) {
        dragState = kDragging;
        pageLayer->stopAllActions();
        // A strip caught mid-snap keeps the page noted when the snapping drag
        // began: the release then counts from that page, the drag from here.
        if (const int resting = picker_paging::pageAtRest(pageLayer->position().x / designFactors().x))
            currentPage = resting;
    } else {
        dragState = 0;
    }
    // Both starts are noted even when the finger misses the strip; touchesMoved uses them only
    // while dragging.
    touchStartX = touchLocation.x;
    layerStartX = pageLayer->position().x;
}

void LessonPicker::touchesMoved(const std::vector<engine::Touch*>& touches) {
    storeTouchLocation(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touchLocation.x, touchLocation.y);
    if (dragState != kDragging) return;
    // The strip keeps its distance from the finger. With the finger down at 600 and the strip at
    // -1024, moving to 500 gives 500 - (600 + 1024) = -1124, also 100 to the left.
    pageLayer->setPosition(touchLocation.x - (touchStartX - layerStartX), pageLayer->position().y);
}

void LessonPicker::touchesEnded(const std::vector<engine::Touch*>& touches) {
    storeTouchLocation(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touchLocation.x, touchLocation.y);
    settleStrip();
}

// A cancelled touch settles the strip like a lifted finger, or it would stay between two pages.
void LessonPicker::touchesCancelled(const std::vector<engine::Touch*>& touches) {
    storeTouchLocation(touches);
    settleStrip();
}

// Does nothing if the last touch began off the strip, or if no resting page has been noted yet.
// currentPage is not updated here; the next touchesBegan reads it from where the strip rests.
void LessonPicker::settleStrip() {
    if (dragState == 0 || currentPage == 0) return;
    const float sx = designFactors().x;
    const float x = pageLayer->position().x / sx;
    const float target = picker_paging::settleX(currentPage, x);
    if (currentPage >= 1 && currentPage <= 3) engine::log("Chiled Layer%d", currentPage);
    if (currentPage >= 3) engine::log("parent_layer==%f", static_cast<double>(x));
    // Back from design units: with a factor of 2, a target of -1024 moves the strip to -2048. The
    // height stays as it is.
    pageLayer->runAction(engine::MoveTo::create(0.2f, {target * sx, pageLayer->position().y}));
}

void LessonPicker::onLessonButton(engine::Ref* sender) {
    HostBridge::hidePromotionMoreButton();
    const int lesson = static_cast<engine::ImageMenuItem*>(sender)->tag();
    engine::log("tag==%d", lesson);
    // All lesson buttons go dead at once, so a second tap during the delay can neither change the
    // lesson nor schedule another opening.
    for (engine::ImageMenuItem* item : lessonItems) item->setEnabled(false);
    lessonPicture = lesson;
    engine::AudioEngine::shared().playEffect("particle.mp3");
    const engine::Vec2 f = designFactors();
    tapParticle = engine::ParticleSystem::create("Play_btn_particale.plist");
    tapParticle->setScale(f.x, f.y);
    // Added to the strip above the menus, which are at 0, so the sparkle moves along with the
    // pages.
    pageLayer->addChild(tapParticle, 10);
    tapParticle->setPosition(tapPoint);
    scheduleOnce(&LessonPicker::openLesson, 1.0f);
}

void LessonPicker::openLesson() { showLesson(); }

void LessonPicker::onBack(engine::Ref*) {
    // Keeps a second tap from asking for the main menu again.
    backItem->setEnabled(false);
    engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
    showMainMenu();
}

void LessonPicker::backKeyPressed() { showMainMenu(); }
