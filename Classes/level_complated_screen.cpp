/*
 * Builds the end-of-lesson popup in init, which also settles the star count and starts the opening
 * animation. The drawing arrives afterwards through show_photo, which the lesson calls only when
 * the save succeeded. Stars take two steps: check_star fixes star_count and makes the earned gold
 * stars visible at zero size, then start_animation grows them one after another. The gallery
 * button passes the outcome on through globals before it replaces the scene, and a null
 * photo_sprite tells it that there is no drawing to take along.
 */
#include "Classes/level_complated_screen.h"

#include "Classes/DesignFactors.h"
#include "Classes/Design_Lanscape.h"
#include "Classes/GameGlobals.h"
#include "Classes/StarBandTable.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/touch.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"

namespace {

// Design x of each star from left to right. init reads one entry per star, so the list needs
// kStars of them.
constexpr float kStarX[] = {362, 437, 518, 595, 669};
constexpr float kStarY = 253;

}  // namespace

// A popup whose init fails is deleted here and the caller gets null, which both scene and
// step_capture check for. A good one is autoreleased, so the caller has to add it to a parent to
// keep it.
level_complated_screen* level_complated_screen::create() {
    level_complated_screen* popup = new level_complated_screen();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

engine::Scene* level_complated_screen::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (level_complated_screen* layer = level_complated_screen::create()) scene->addChild(layer);
    return scene;
}

bool level_complated_screen::init() {
    if (!engine::Layer::init()) return false;
    const engine::Vec2 f = design_factors();

    engine::AudioEngine& audio = engine::AudioEngine::shared();
    // Has to come before the two sounds below, or it would cut them off as well.
    audio.stopAllEffects();
    audio.playEffect("you're drawing is done.mp3");
    audio.playEffect("particlee.mp3");
    setTouchEnabled(true);

    // A transparent full-window button under the real one takes every other
    // touch, so nothing of the lesson beneath can be reached.
    blocker_item =
        engine::ImageMenuItem::create("levelcomplated_Transperent_Layer.png", "levelcomplated_Transperent_Layer.png",
                                      this, &level_complated_screen::bg_main);
    blocker_item->setScale(f.x, f.y);
    blocker_menu = engine::Menu::create({blocker_item});
    blocker_menu->setPosition(0, 0);
    blocker_item->setPosition(design_point(512, 384));
    addChild(blocker_menu, 0);

    popup_sprite = design_sprite("levelcomplated_pop_up.png", 512, 384);
    addChild(popup_sprite, 0);
    photo_paper = design_sprite("level_complated_Paper_.png", 530, 480);
    addChild(photo_paper, 0);
    star_panel = design_sprite("level_complated_Pannel.png", 513, 253);
    addChild(star_panel, 0);
    for (int i = 0; i < kStars; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        black_stars[at] = design_sprite("level_complated_Star_black.png", kStarX[i], kStarY);
        addChild(black_stars[at], 0);
        gold_stars[at] = design_sprite("level_complated_Star.png", kStarX[i], kStarY);
        // A gold star lies over its black one, added just before at the same depth. It starts both
        // hidden and at zero size: check_star lifts the first, start_animation the second, and
        // stars not earned keep showing black.
        gold_stars[at]->setScale(0);
        gold_stars[at]->setVisible(false);
        addChild(gold_stars[at], 0);
    }
    // Needs the gold stars made above, since it indexes them.
    check_star();

    gallery_item =
        engine::ImageMenuItem::create("btn_gallery.png", "btn_gallery.png", this, &level_complated_screen::gallery);
    // The mean of both factors scales the button evenly, so it is not squeezed like the sheet: 1.5
    // and 1.0 give 0.8 * 2.5 / 2 = 1.0 each way.
    gallery_item->setScale(0.8f * (f.x + f.y) / 2);
    gallery_menu = engine::Menu::create({gallery_item});
    gallery_menu->setPosition(0, 0);
    // Depth 10 puts this menu above the blocker at 0, so the button still gets its touches.
    addChild(gallery_menu, 10);
    gallery_item->setPosition(design_point(513, 159));

    // The whole popup grows from nothing in half a second; the stars start at 0.4 s, just before
    // it is done.
    setScale(0);
    runAction(engine::ScaleTo::create(0.5f, 1));
    return true;
}

void level_complated_screen::show_photo(const std::string& path) {
    const engine::Vec2 f = design_factors();
    photo_sprite = engine::Sprite::create(path);
    photo_sprite->setScale(0.3f * f.x, 0.3f * f.y);
    photo_sprite->setVisible(true);
    // As a child of the paper the photo moves and scales with it. Its position is therefore in the
    // paper's own units, not passed through design_point.
    photo_paper->addChild(photo_sprite);
    photo_sprite->setPosition(170, 160);
}

void level_complated_screen::check_star() {
    // Scheduled even for a lesson number outside 1 to 30; star_count then stays 0 and
    // start_animation returns without growing a star.
    scheduleOnce(&level_complated_screen::start_animation, 0.4f);
    if (object_check < 1 || object_check > 30) return;
    if (object_check == 1) engine::log("%d", point);
    star_count = stars_for_count(object_check, point);
    for (int i = 0; i < star_count; ++i) gold_stars[static_cast<std::size_t>(i)]->setVisible(true);
}

void level_complated_screen::start_animation() {
    for (engine::Sprite* star : gold_stars) star->stopAllActions();
    // Keeps the indexes below inside gold_stars, whatever star_count holds.
    if (star_count < 1 || star_count > kStars) return;
    const engine::Vec2 f = design_factors();
    gold_stars[0]->runAction(engine::ScaleTo::create(0.1f, f.x, f.y));
    // Star 1 grows at once and each further star waits 0.2 s longer: star 2 starts at 0.2 s, star
    // 5 at 0.8 s.
    for (int i = 2; i <= star_count; ++i) {
        gold_stars[static_cast<std::size_t>(i - 1)]->runAction(engine::Sequence::create({
            engine::DelayTime::create(0.2f * static_cast<float>(i - 1)),
            engine::EaseElasticInOut::create(engine::ScaleTo::create(0.1f, f.x, f.y), 0.3f),
        }));
    }
}

// The globals are set before Design_Lanscape::scene() builds the next screen, so they are in place
// when it is made.
void level_complated_screen::gallery(engine::Ref*) {
    is_comefrom_level_complated = 1;
    // Without this lesson's drawing the file left by an earlier lesson would
    // open as this one's: free drawing starts on a blank sheet instead.
    if (!photo_sprite) is_comefrom_home_drawing_sheet = 1;
    engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
    photo_click = engine::SettingsStore::instance().getInt("Photo_main");
    engine::Director::instance().replaceScene(Design_Lanscape::scene());
}

// Empty on purpose: the blocker only has to take the touch, not act on it.
void level_complated_screen::bg_main(engine::Ref*) {}

void level_complated_screen::storeTouchLocation(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touch_location = convertToNodeSpace(touches.front()->location());
}

void level_complated_screen::touchesBegan(const std::vector<engine::Touch*>& touches) { storeTouchLocation(touches); }

void level_complated_screen::touchesMoved(const std::vector<engine::Touch*>& touches) {
    storeTouchLocation(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touch_location.x, touch_location.y);
}

void level_complated_screen::touchesEnded(const std::vector<engine::Touch*>& touches) {
    storeTouchLocation(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touch_location.x, touch_location.y);
}
