/*
 * Builds the lesson picker and runs its swipe. init lays out the buttons with input off and slides
 * the strip in; set_touch and set_key_pad_on open touches and the back key later. A touch then
 * runs from touchesBegan, which notes where finger and strip were, through touchesMoved, which
 * moves the strip along, to touchesEnded or touchesCancelled, which hand over to settleStrip to
 * snap it to a page. They share drag_state and current_page, so settling depends on the
 * touchesBegan before it. Page arithmetic is done in design units, with page_layer's position
 * scaled around it.
 */
#include "Classes/level_screen.h"

#include "Classes/BannerSqueeze.h"
#include "Classes/CCBeganMenu2.h"
#include "Classes/DesignFactors.h"
#include "Classes/GameGlobals.h"
#include "Classes/HelloWorld.h"
#include "Classes/PickerPaging.h"
#include "Classes/demoClass.h"
#include "Classes/drawing_main.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/touch.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

// Centres of a page's four buttons, page 1; page p is shifted right by 1024 (p - 1).
constexpr engine::Vec2 kSlots[] = {{280, 530}, {730, 530}, {280, 230}, {730, 230}};

// Lessons count from 1. Lesson 6 gives page 2 and slot 5 % 4 = 1, so its centre on the strip is
// {730 + 1024, 530} = {1754, 530}.
engine::Vec2 lessonPlace(int lesson) {
    const int page = (lesson - 1) / 4 + 1;
    const engine::Vec2 slot = kSlots[(lesson - 1) % 4];
    return {slot.x + picker_paging::kPageWidth * static_cast<float>(page - 1), slot.y};
}

}  // namespace

level_screen* level_screen::create() {
    level_screen* screen = new level_screen();
    // A screen whose init fails is deleted here and never reaches the pool. Callers must expect
    // null, as scene() does by returning a scene without the layer.
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

engine::Scene* level_screen::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (level_screen* layer = level_screen::create()) scene->addChild(layer);
    return scene;
}

bool level_screen::init() {
    if (!engine::Layer::init()) return false;
    const engine::Vec2 f = design_factors();

    demoClass::KIVPromotion_ShowHomeScreenPopup(false);
    is_comefrom_home_drawing_sheet = 0;
    demoClass::KIVPromotion_ShowMoreButton();
    demoClass::ShowFullScreenAd();
    scrollview_touch = 0;
    // Touches stay off while the strip slides in; set_touch turns them on after 2.0 s, the length
    // of the slide. Any sooner, touchesBegan could stop the slide halfway, and with current_page
    // still 0 settleStrip would leave the strip there.
    setTouchEnabled(false);

    background_sprite = design_sprite("level_screen_Bg.png", 512, 384);
    addChild(background_sprite, 0);

    back_item = engine::ImageMenuItem::create("btn_privios.png", "btn_privios.png", this, &level_screen::back_main);
    back_item->setScale(0.8f * f.x, f.y);
    back_item->setEnabled(false);
    back_menu = engine::Menu::create({back_item});
    addChild(back_menu, 1);
    back_menu->setPosition(0, 0);
    back_menu->runAction(
        engine::Sequence::create({engine::EaseBackInOut::create(engine::MoveTo::create(1.0f, design_point(80, 700)))}));

    page_layer = engine::ColorLayer::create({255, 0, 0, 0}, picker_paging::kPageCount * picker_paging::kPageWidth * f.x,
                                            768 * f.y);
    addChild(page_layer, 5);
    scheduleOnce(&level_screen::set_touch, 2.0f);
    page_layer->setPosition(design_point(-8000, 0));
    page_layer->runAction(engine::MoveTo::create(2.0f, {0, 0}));

    char picture[32];
    for (int k = 1; k <= kLessonCount; ++k) {
        std::snprintf(picture, sizeof picture, "level_screen_%d.png", k);
        engine::ImageMenuItem* item =
            engine::ImageMenuItem::create(picture, picture, this, &level_screen::fetch_button_touched_tag);
        item->setScale(0.85f * f.x, f.y);
        // The tag carries the lesson number, counted from 1, to fetch_button_touched_tag; the two
        // arrays hold the lesson at index k - 1.
        item->setTag(k);
        item->setEnabled(false);
        lesson_items[static_cast<std::size_t>(k - 1)] = item;
        CCBeganMenu* menu = CCBeganMenu::create(item, nullptr);
        menu->setPosition(0, 0);
        page_layer->addChild(menu, 0);
        lesson_menus[static_cast<std::size_t>(k - 1)] = menu;
        const engine::Vec2 place = lessonPlace(k);
        menu->setPosition(design_point(place.x, place.y));
    }

    if (music == 1) {
        engine::AudioEngine& audio = engine::AudioEngine::shared();
        audio.stopMusic();
        audio.playMusic("LEVEL SCREEN.mp3", true);
        audio.setMusicVolume(0.15f);
    }

    ScaleMyView_Init();
    schedule(&level_screen::ScaleMyView);
    scheduleOnce(&level_screen::set_key_pad_on, 1.5f);
    return true;
}

void level_screen::set_touch() {
    for (engine::ImageMenuItem* item : lesson_items) item->setEnabled(true);
    back_item->setEnabled(true);
    setTouchEnabled(true);
}

void level_screen::set_key_pad_on() { setBackKeyEnabled(true); }

void level_screen::ScaleMyView() { scale_view_for_banner(this, SqueezeStyle::TopEdgeAlways); }

void level_screen::ScaleMyView_Init() { scale_view_for_banner_init(this, SqueezeStyle::TopEdgeAlways); }

void level_screen::storeTouchLocation(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touch_location = convertToNodeSpace(touches.front()->location());
}

void level_screen::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchLocation(touches);
    tap_point = convertToNodeSpace(page_layer->convertToNodeSpace(touches.front()->location()));
    // The bounding box is in this layer's coordinates, hence the conversion in storeTouchLocation
    // before the test.
    if (page_layer->boundingBox().containsPoint(touch_location)) {
        drag_state = kDragging;
        page_layer->stopAllActions();
        // A strip caught mid-snap keeps the page noted when the snapping drag
        // began: the release then counts from that page, the drag from here.
        if (const int resting = picker_paging::pageAtRest(page_layer->position().x / design_factors().x))
            current_page = resting;
    } else {
        drag_state = 0;
    }
    touch_start_x = touch_location.x;
    layer_start_x = page_layer->position().x;
}

void level_screen::touchesMoved(const std::vector<engine::Touch*>& touches) {
    storeTouchLocation(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touch_location.x, touch_location.y);
    if (drag_state != kDragging) return;
    // Keeps the offset between finger and strip noted at the start. With the finger down at 600
    // and the strip at -1024, a move to 500 gives 500 - (600 + 1024) = -1124, 100 to the left. The
    // height stays as it is.
    page_layer->setPosition(touch_location.x - (touch_start_x - layer_start_x), page_layer->position().y);
}

void level_screen::touchesEnded(const std::vector<engine::Touch*>& touches) {
    storeTouchLocation(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touch_location.x, touch_location.y);
    settleStrip();
}

void level_screen::touchesCancelled(const std::vector<engine::Touch*>& touches) {
    storeTouchLocation(touches);
    // A cancelled touch settles like a lifted one, or the strip would stay between two pages.
    settleStrip();
}

void level_screen::settleStrip() {
    // current_page is 0 until a touch has found the strip at rest on a page. Without a page to
    // count from, or after a touch that began outside the strip, the strip is left where it is.
    if (drag_state == 0 || current_page == 0) return;
    const float sx = design_factors().x;
    // settleX works in design units, so the position is divided by the horizontal factor here and
    // the target multiplied by it below.
    const float x = page_layer->position().x / sx;
    const float target = picker_paging::settleX(current_page, x);
    if (current_page >= 1 && current_page <= 3) engine::log("Chiled Layer%d", current_page);
    if (current_page >= 3) engine::log("parent_layer==%f", static_cast<double>(x));
    page_layer->runAction(engine::MoveTo::create(0.2f, {target * sx, page_layer->position().y}));
}

void level_screen::fetch_button_touched_tag(engine::Ref* sender) {
    demoClass::KIVPromotion_HideMoreButton();
    // The cast holds because init binds this handler to ImageMenuItem objects only.
    const int lesson = static_cast<engine::ImageMenuItem*>(sender)->tag();
    engine::log("tag==%d", lesson);
    // The lesson buttons go off for the second before redirect_main, so that another tap on one
    // cannot change object_check or schedule a second change of scene.
    for (engine::ImageMenuItem* item : lesson_items) item->setEnabled(false);
    object_check = lesson;
    engine::AudioEngine::shared().playEffect("particle.mp3");
    const engine::Vec2 f = design_factors();
    tap_particle = engine::ParticleSystem::create("Play_btn_particale.plist");
    tap_particle->setScale(f.x, f.y);
    page_layer->addChild(tap_particle, 10);
    tap_particle->setPosition(tap_point);
    scheduleOnce(&level_screen::redirect_main, 1.0f);
}

void level_screen::redirect_main() { engine::Director::instance().replaceScene(drawing_main::scene()); }

void level_screen::back_main(engine::Ref*) {
    // Disabled first, so that a second tap on the button cannot ask for the main menu again.
    back_item->setEnabled(false);
    engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
    engine::Director::instance().replaceScene(HelloWorld::scene());
}

void level_screen::backKeyPressed() { engine::Director::instance().replaceScene(HelloWorld::scene()); }
