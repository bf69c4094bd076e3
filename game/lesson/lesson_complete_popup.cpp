/*
 * Builds the popup in one pass of init: the blocker goes in first, the artwork above it, showStars
 * picks the earned stars, and the whole popup then grows from nothing. The picture and the score
 * come in through the globals lessonPicture and lessonScore, so both must be set before create.
 * showPhoto is a separate, later step, as it needs the paper that init has made. Whether it has
 * run decides in onGallery how free drawing starts.
 */
#include "game/lesson/lesson_complete_popup.h"

#include "game/app/screen_flow.h"
#include "game/drawing/design_factors.h"
#include "game/app/game_state.h"
#include "game/lesson/star_rating.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/touch.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"

namespace {

// Design units, left to right. A black star and its gold one share an entry, so the gold covers
// the black as it grows.
constexpr float kStarX[] = {362, 437, 518, 595, 669};
constexpr float kStarY = 253;

}  // namespace

// autorelease comes only after init has succeeded; a popup that failed is still owned here and is
// deleted by hand.
LessonCompletePopup* LessonCompletePopup::create() {
    LessonCompletePopup* popup = new LessonCompletePopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

// If the popup cannot be built, the caller still gets a scene, only an empty one.
engine::Scene* LessonCompletePopup::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (LessonCompletePopup* layer = LessonCompletePopup::create()) scene->addChild(layer);
    return scene;
}

bool LessonCompletePopup::init() {
    if (!engine::Layer::init()) return false;
    const engine::Vec2 f = designFactors();

    engine::AudioEngine& audio = engine::AudioEngine::shared();
    // Must come before the two clips below, or it would cut them off too.
    audio.stopAllEffects();
    audio.playEffect("you're drawing is done.mp3");
    audio.playEffect("particlee.mp3");
    setTouchEnabled(true);

    // A transparent full-window button under the real one takes every other
    // touch, so nothing of the lesson beneath can be reached.
    blockerItem =
        engine::ImageMenuItem::create("levelcomplated_Transperent_Layer.png", "levelcomplated_Transperent_Layer.png",
                                      this, &LessonCompletePopup::onBlocker);
    blockerItem->setScale(f.x, f.y);
    blockerMenu = engine::Menu::create({blockerItem});
    blockerMenu->setPosition(0, 0);
    blockerItem->setPosition(designPoint(512, 384));
    addChild(blockerMenu, 0);

    popupSprite = designSprite("levelcomplated_pop_up.png", 512, 384);
    addChild(popupSprite, 0);
    photoPaper = designSprite("level_complated_Paper_.png", 530, 480);
    addChild(photoPaper, 0);
    starPanel = designSprite("level_complated_Pannel.png", 513, 253);
    addChild(starPanel, 0);
    for (int i = 0; i < kStars; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        blackStars[at] = designSprite("level_complated_Star_black.png", kStarX[i], kStarY);
        addChild(blackStars[at], 0);
        goldStars[at] = designSprite("level_complated_Star.png", kStarX[i], kStarY);
        // Two things keep a gold star unseen: showStars lifts the hiding for earned stars, and
        // animateStars later lifts the zero scale.
        goldStars[at]->setScale(0);
        goldStars[at]->setVisible(false);
        addChild(goldStars[at], 0);
    }
    showStars();

    galleryItem =
        engine::ImageMenuItem::create("btn_gallery.png", "btn_gallery.png", this, &LessonCompletePopup::onGallery);
    // The mean of both factors scales the button evenly, so it keeps its proportions: factors 2
    // and 1 give 0.8 * 3 / 2 = 1.2 each way.
    galleryItem->setScale(0.8f * (f.x + f.y) / 2);
    galleryMenu = engine::Menu::create({galleryItem});
    galleryMenu->setPosition(0, 0);
    addChild(galleryMenu, 10);
    galleryItem->setPosition(designPoint(513, 159));

    // The growth takes 0.5 s. The first star starts at 0.4 s and needs 0.1 s, so it is full just
    // as the popup is.
    setScale(0);
    runAction(engine::ScaleTo::create(0.5f, 1));
    return true;
}

void LessonCompletePopup::showPhoto(const std::string& path) {
    const engine::Vec2 f = designFactors();
    photoSprite = engine::Sprite::create(path);
    photoSprite->setScale(0.3f * f.x, 0.3f * f.y);
    photoSprite->setVisible(true);
    // As a child of the paper the photo is placed in the paper's own coordinates and grows with
    // the popup.
    photoPaper->addChild(photoSprite);
    photoSprite->setPosition(170, 160);
}

// Needs goldStars filled. A picture outside 1 to 30 leaves starCount at 0, and the scheduled
// animateStars then shows nothing.
void LessonCompletePopup::showStars() {
    scheduleOnce(&LessonCompletePopup::animateStars, 0.4f);
    if (lessonPicture < 1 || lessonPicture > 30) return;
    if (lessonPicture == 1) engine::log("%d", lessonScore);
    starCount = starsForCount(lessonPicture, lessonScore);
    for (int i = 0; i < starCount; ++i) goldStars[static_cast<std::size_t>(i)]->setVisible(true);
}

void LessonCompletePopup::animateStars() {
    for (engine::Sprite* star : goldStars) star->stopAllActions();
    if (starCount < 1 || starCount > kStars) return;
    const engine::Vec2 f = designFactors();
    goldStars[0]->runAction(engine::ScaleTo::create(0.1f, f.x, f.y));
    // Star i waits 0.2 * (i - 1) s, so with three stars they start at 0, 0.2 and 0.4 s, one after
    // the other.
    for (int i = 2; i <= starCount; ++i) {
        goldStars[static_cast<std::size_t>(i - 1)]->runAction(engine::Sequence::create({
            engine::DelayTime::create(0.2f * static_cast<float>(i - 1)),
            engine::EaseElasticInOut::create(engine::ScaleTo::create(0.1f, f.x, f.y), 0.3f),
        }));
    }
}

void LessonCompletePopup::onGallery(engine::Ref*) {
    // The globals are set before showFreeDrawing, so they already hold when the next screen is
    // built.
    freeDrawingFromLesson = 1;
    // Without this lesson's drawing the file left by an earlier lesson would
    // open as this one's: free drawing starts on a blank sheet instead.
    if (!photoSprite) freeDrawingBlankSheet = 1;
    engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
    gallerySlot = engine::SettingsStore::instance().getInt("Photo_main");
    showFreeDrawing();
}

void LessonCompletePopup::onBlocker(engine::Ref*) {}

// An empty list keeps the last location.
void LessonCompletePopup::storeTouchLocation(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touchLocation = convertToNodeSpace(touches.front()->location());
}

void LessonCompletePopup::touchesBegan(const std::vector<engine::Touch*>& touches) { storeTouchLocation(touches); }

void LessonCompletePopup::touchesMoved(const std::vector<engine::Touch*>& touches) {
    storeTouchLocation(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touchLocation.x, touchLocation.y);
}

void LessonCompletePopup::touchesEnded(const std::vector<engine::Touch*>& touches) {
    storeTouchLocation(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touchLocation.x, touchLocation.y);
}
