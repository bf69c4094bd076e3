/*
 * Builds the lesson screen and schedules when it begins to accept input. Construction runs as a
 * chain: init creates the sprites, canvas, buttons and all checkpoints but the last,
 * last_checkpoint_append adds that one, and construction_tail copies the finished list and starts
 * the timers. Touch stays off for the first 6.5 seconds and the back key for 1.5. The two
 * checkpoint lists belong to the screen and are released in its destructor.
 */
#include "Classes/drawing_main.h"

#include "Classes/BannerSqueeze.h"
#include "Classes/DesignFactors.h"
#include "Classes/GameGlobals.h"
#include "Classes/GoogleAnalytics.h"
#include "Classes/StrokeCanvas.h"
#include "Classes/demoClass.h"
#include "Classes/tables/LessonPathTable.h"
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

// A picture that moves from start to rest, both in design units.
struct Decor {
    const char* picture;
    engine::Vec2 start;
    engine::Vec2 rest;
};

// Must have as many entries as decor_sprites, whose size drives the loop in init. The first two
// pictures come in from the right, the third from above.
constexpr Decor kSlidingDecor[] = {
    {"drawing_main_objects_3.png", {1300, 641}, {852, 641}},
    {"drawing_main_objects_4.png", {1300, 207}, {989, 207}},
    {"drawing_main_objects_5.png", {53, 900}, {53, 730}},
};
constexpr Decor kSlidingPin{"drawing_main_objects_paper-pin.png", {1300, 543}, {974, 543}};

engine::Sprite* slideIn(const Decor& decor) {
    engine::Sprite* sprite = design_sprite(decor.picture, decor.start.x, decor.start.y);
    sprite->runAction(
        engine::EaseBackInOut::create(engine::MoveTo::create(0.5f, design_point(decor.rest.x, decor.rest.y))));
    return sprite;
}

// The one picture serves as both the normal and the selected image, and each button made here
// calls gallery_main with itself as the sender.
engine::ImageMenuItem* topButton(drawing_main* screen, const char* picture, int tag) {
    engine::ImageMenuItem* item = engine::ImageMenuItem::create(picture, picture, screen, &drawing_main::gallery_main);
    item->setTag(tag);
    return item;
}

}  // namespace

drawing_main* drawing_main::create() {
    drawing_main* screen = new drawing_main();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

engine::Scene* drawing_main::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (drawing_main* layer = drawing_main::create()) scene->addChild(layer);
    return scene;
}

// Either list may still be null here, because create deletes the screen when init fails before
// they are made.
drawing_main::~drawing_main() {
    engine::releaseIfSet(mypointarray);
    engine::releaseIfSet(fullpointarray);
}

bool drawing_main::init() {
    if (!engine::Layer::init()) return false;
    const engine::Vec2 f = design_factors();

    demoClass::KIVPromotion_ShowHomeScreenPopup(false);
    GoogleAnalytics* analytics = GoogleAnalytics::create();
    if (analytics) {
        addChild(analytics);
        analytics->call_google_analytics("drawing main");
    }
    drawing_main_scroll = 2;
    point = 0;
    engine::AudioEngine::shared().playEffect("look at the picture given and start drawing.mp3");
    big_step = 1;
    settings_state = 1;
    scrollview_touch = 2;
    win_size = engine::Director::instance().windowSize();
    setTouchEnabled(false);

    paper_sprite = design_sprite("drawing_main_objects_1.png", 512, 384);
    addChild(paper_sprite, 0);
    background_sprite = design_sprite("drawing_back_ground.png", 512, 384);
    addChild(background_sprite, 0);
    for (std::size_t i = 0; i < decor_sprites.size(); ++i) {
        decor_sprites[i] = slideIn(kSlidingDecor[i]);
        addChild(decor_sprites[i], 10);
    }
    paper_pins[0] = slideIn(kSlidingPin);
    addChild(paper_pins[0], 10);
    paper_pins[1] = design_sprite("drawing_main_objects_paper-pin.png", 125, 722);
    paper_pins[1]->setRotation(90);
    addChild(paper_pins[1], 10);

    set_panel_bottom();
    set_samll_object();
    set_panel_left();

    // The canvas covers 958 by 720 design units, scaled to the real screen and cut to whole
    // pixels. Its order 5 puts strokes above the paper and background at 0 but below the decor and
    // buttons at 10.
    canvas_texture = engine::RenderTexture::create(static_cast<int>(958 * f.x), static_cast<int>(720 * f.y));
    canvas_texture->setPosition(design_point(512, 385));
    addChild(canvas_texture, 5);

    brush_sprite = engine::Sprite::create("White_Dot.png");
    brush_sprite->setScale(0.3f * f.x, 0.3f * f.y);
    brush_sprite->setColor(PaletteColours[0]);
    brush_sprite->setPosition(design_point(5000, 700));
    addChild(brush_sprite, -1);

    setting_item = topButton(this, "btn_setting.png", 101);
    setting_item->setScale(0.8f * f.x, f.y);
    menu_item = topButton(this, "btn_menu.png", 102);
    menu_item->setScale(0.8f * f.x, f.y);
    menu_item->setEnabled(false);
    share_item = topButton(this, "btn_share.png", 104);
    // Zero scale keeps the share button invisible until something scales it up.
    share_item->setScale(0, 0);
    share_item->setEnabled(false);
    sound_item = topButton(this, "btn_sound-on.png", 104);
    sound_item->setScale(0.8f * f.x, f.y);
    sound_item->setEnabled(false);
    // The item was created with the "on" picture; this swaps in the one that fits the saved music
    // state, and music resumes only when that state is 1.
    const char* soundPicture = music == 1 ? "btn_sound-on.png" : "btn_sound-off.png";
    setButtonPicture(sound_item, soundPicture);
    if (music == 1) engine::AudioEngine::shared().resumeMusic();
    next_item = topButton(this, "btn_Next_2.png", 105);
    next_item->setScale(f.x, f.y);
    // Shrinks to 80 percent and grows back, 0.2 seconds each way. The pulse is started now, while
    // the button is still hidden and disabled.
    next_item->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 0.8f * f.x, 0.8f * f.y), engine::ScaleTo::create(0.2f, f.x, f.y)})));
    next_item->setEnabled(false);
    next_item->setVisible(false);

    // Overlapping items are hit in this order, so with the fan closed a tap
    // on the shared spot reaches the settings button.
    top_menu = engine::Menu::create({menu_item, share_item, sound_item, next_item, setting_item});
    addChild(top_menu, 10);
    top_menu->setPosition(0, 0);
    // The four buttons are stacked on one spot, which is the closed state of the settings fan; of
    // these, only the settings button is left enabled.
    for (engine::ImageMenuItem* item : {setting_item, menu_item, share_item, sound_item})
        item->setPosition(design_point(200, 700));
    next_item->setPosition(design_point(927, 394));

    mypointarray = engine::PointArray::createOwned(kCheckpointCapacity);
    const auto checkpoints = lessonPathList(object_check);
    // Stops one short of the end, so 5 checkpoints add indexes 0 to 3 here. Writing the test as i
    // + 1 < size() also keeps an empty list from wrapping around, as size() - 1 would on an
    // unsigned value.
    for (std::size_t i = 0; i + 1 < checkpoints.size(); ++i)
        mypointarray->add(design_point(checkpoints[i].x, checkpoints[i].y));
    last_checkpoint_append();
    return true;
}

// Completes mypointarray in its original order; a lesson with a single checkpoint gets it here
// alone. It then runs the rest of the construction, so it must be called once only: a second call
// would repeat the last point and replace fullpointarray without releasing it.
void drawing_main::last_checkpoint_append() {
    const auto checkpoints = lessonPathList(object_check);
    if (!checkpoints.empty()) mypointarray->add(design_point(checkpoints.back().x, checkpoints.back().y));
    construction_tail();
}

void drawing_main::construction_tail() {
    const engine::Vec2 f = design_factors();
    fullpointarray = engine::PointArray::createOwned(kCheckpointCapacity);
    // An independent copy of the whole list, so points removed from mypointarray during tracing
    // remain in fullpointarray.
    for (const engine::Vec2& checkpoint : mypointarray->points()) fullpointarray->add(checkpoint);
    engine::log("mypointarray->count()==%d", static_cast<int>(mypointarray->count()));
    scheduleOnce(&drawing_main::set_touch, 6.5f);

    finger_particle = engine::ParticleSystem::create("title.plist");
    finger_particle->setScale(f.x, f.y);
    addChild(finger_particle, 5);
    // Set directly in screen points, without design_point, as the constant is not in design units.
    finger_particle->setPosition(kParkedSparkle);

    // The pencil shows as the selected tool, without its sound.
    for (engine::ImageMenuItem* tool : tool_items) tool->stopAllActions();
    startToolPulse(tool_items[0]);

    schedule(&drawing_main::ScaleMyView);
    // Called once directly as well, so the banner setup does not wait for the first scheduled
    // frame.
    ScaleMyView_Init();
    scheduleOnce(&drawing_main::set_key_pad_on, 1.5f);
}

void drawing_main::ScaleMyView() { scale_view_for_banner(this); }

void drawing_main::ScaleMyView_Init() { scale_view_for_banner_init(this); }

void drawing_main::set_key_pad_on() { setBackKeyEnabled(true); }

void drawing_main::set_touch() { setTouchEnabled(true); }
