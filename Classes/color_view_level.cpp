/*
 * Builds the gallery screen and handles its input. A single saved count, read in init, gives the
 * number of frames, thumbnails and pages; the frames are then placed on page layers, the pages go
 * into a swipeable scroll layer, and thumbnails are hung inside the frames. The build steps depend
 * on one another, so their order in init matters. After that, per-frame callbacks read the
 * remaining thumbnails and keep the page number current, while touch handlers turn a tap into a
 * slot number and switch scenes. The page in view and the tap verdict arrive through the globals
 * Which_Page and Touch_Tap.
 */
#include "Classes/color_view_level.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "Classes/BannerSqueeze.h"
#include "Classes/CCScrollLayer.h"
#include "Classes/DesignFactors.h"
#include "Classes/Design_Lanscape.h"
#include "Classes/GalleryThumbnail.h"
#include "Classes/GameGlobals.h"
#include "Classes/GoogleAnalytics.h"
#include "Classes/HelloWorld.h"
#include "Classes/demoClass.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text_label.h"
#include "engine/settings/settings_store.h"

namespace {

constexpr char kIndicatorFont[] = "Arial Rounded MT Bold";
constexpr float kIndicatorFontSize = 20;
constexpr engine::Color3B kIndicatorColour{255, 0, 0};
// Where the four frames of a page stand, top left first (design units).
constexpr std::array<engine::Vec2, color_view_level::kFramesPerPage> kFrameSlots{
    {{280, 530}, {730, 530}, {280, 230}, {730, 230}}};
// The thumbnail's centre in its frame's own coordinates.
constexpr engine::Vec2 kThumbnailInFrame{140, 100};
constexpr float kThumbnailScale = 0.25f;
// Compared only after a picture has been read, so one slow read can overrun it; it decides whether
// another read starts in the same frame.
constexpr std::chrono::milliseconds kThumbnailTimePerFrame{4};

// Division rounded up: slots 1 to 4 give page 1, slot 5 gives (5 + 3) / 4 = 2. Passing the frame
// count yields the number of pages, and 0 frames give 3 / 4 = 0 pages.
int pageOfSlot(int slot) { return (slot + color_view_level::kFramesPerPage - 1) / color_view_level::kFramesPerPage; }

std::string decimal(int value) { return std::to_string(value); }

engine::TextLabel* indicatorLabel(const std::string& text, engine::Vec2 design) {
    const engine::Vec2 f = design_factors();
    engine::TextLabel* label = engine::TextLabel::create(text, kIndicatorFont, kIndicatorFontSize);
    label->setColor(kIndicatorColour);
    label->setScale(f.x, f.y);
    label->setPosition(design_point(design.x, design.y));
    return label;
}

}  // namespace

// Returns null when init fails. Until autorelease the object has no other owner, so the failure
// path deletes it directly.
color_view_level* color_view_level::create() {
    color_view_level* layer = new color_view_level();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// If the layer cannot be built, the caller still gets a scene, just an empty one.
engine::Scene* color_view_level::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (color_view_level* layer = create()) scene->addChild(layer);
    return scene;
}

bool color_view_level::init() {
    if (!engine::Layer::init()) return false;
    const engine::Vec2 f = design_factors();

    demoClass::KIVPromotion_HideMoreButton();
    demoClass::KIVPromotion_ShowHomeScreenPopup(false);
    if (GoogleAnalytics* analytics = GoogleAnalytics::create()) {
        addChild(analytics);
        analytics->call_google_analytics("colorviewlevel");
    }
    scrollview_touch = 0;
    setBackKeyEnabled(true);
    setTouchEnabled(true);

    background_sprite = design_sprite("level_screen_Bg.png", 512, 384);
    addChild(background_sprite, 0);

    back_sprite = engine::Sprite::create("btn_privios.png");
    back_sprite->setScale(0.8f * f.x, f.y);
    back_sprite->setPosition(design_point(-250, 700));
    addChild(back_sprite, 10);
    // The button starts left of the screen and takes one second to reach x = 80.
    back_sprite->runAction(engine::EaseBackInOut::create(engine::MoveTo::create(1.0f, design_point(80, 700))));

    const int saves = engine::SettingsStore::instance().getInt(kPhotoCheck);
    engine::log("check_main_object===%d", saves);
    frame_count = gallery_ring::galleryFrames(saves);
    thumbnail_count = gallery_ring::filledSlots(saves);
    page_count = pageOfSlot(frame_count);
    // Only the pages in use get a layer; later entries of page_layers stay null, and
    // addScrollLayer must leave them out.
    for (int p = 0; p < page_count; ++p) page_layers[static_cast<std::size_t>(p)] = engine::Layer::create();

    // Frames need the page layers made above, and thumbnails need the frames, because
    // readThumbnail attaches each picture to frame_sprites without a null check.
    addFrames();
    addScrollLayer();
    addThumbnails(saves);
    addPageIndicator();

    // Scheduled after addPageIndicator because the callback dereferences page_label
    // unconditionally.
    schedule(&color_view_level::check_which_page);
    schedule(&color_view_level::ScaleMyView);
    ScaleMyView_Init();
    return true;
}

// Fills pages in slot order, with place counting 0 to 3 within a page. Slot 6 lands on page 2 at
// place 1, the top right.
void color_view_level::addFrames() {
    const engine::Vec2 f = design_factors();
    page_cursor = 1;
    std::size_t place = 0;
    for (int k = 1; k <= frame_count; ++k) {
        engine::log("i_main_I====%d", k);
        engine::Sprite* frame = engine::Sprite::create("color_view_Brown_Paper_new.png");
        frame->setScale(0.85f * f.x, f.y);
        frame->setPosition(design_point(kFrameSlots[place].x, kFrameSlots[place].y));
        page_layers[static_cast<std::size_t>(page_cursor - 1)]->addChild(frame);
        frame_sprites[static_cast<std::size_t>(k - 1)] = frame;
        // The cursor moves on as soon as a page is full, even if no frame follows. With 8 frames
        // it ends at 3 although there are 2 pages, so page_count, not page_cursor, is the number
        // of pages.
        if (k % kFramesPerPage == 0) {
            ++page_cursor;
            engine::log("value_main==%d", page_cursor);
            place = 0;
        } else {
            ++place;
        }
    }
}

void color_view_level::addScrollLayer() {
    std::vector<engine::Node*> pages(page_layers.begin(), page_layers.begin() + page_count);
    const engine::Size window = engine::Director::instance().windowSize();
    scroll_layer = CCScrollLayer::create(pages, 0, engine::Rect{{0, 0}, window});
    if (!scroll_layer) return;
    scroll_layer->setPosition(0, 0);
    addChild(scroll_layer, 20);
    scroll_layer->GoToPage(1);
    // The swipe that brought the child here must not turn the first page.
    scroll_layer->SetTouchOff(true);
}

// Reads the first page at once and leaves the rest to the scheduler. With 9 thumbnails, slots 1 to
// 4 are read here and 5 to 9 later; with 3, nothing is scheduled.
void color_view_level::addThumbnails(int saves) {
    engine::log("check==%d", saves);
    for (int k = 1; k <= std::min(thumbnail_count, kFramesPerPage); ++k) readThumbnail(k);
    if (thumbnail_count > kFramesPerPage) schedule(&color_view_level::load_next_thumbnail);
}

void color_view_level::load_next_thumbnail() {
    // As many as fit in a few milliseconds, at least one: kept small copies
    // all come in a frame or two, drawings shrunk anew one a frame.
    const auto start = std::chrono::steady_clock::now();
    // Each call scans again from slot 1 and skips what is flagged as read, so no position has to
    // be kept between frames.
    for (int k = 1; k <= thumbnail_count; ++k) {
        if (thumbnail_read[static_cast<std::size_t>(k - 1)]) continue;
        readThumbnail(k);
        if (std::chrono::steady_clock::now() - start > kThumbnailTimePerFrame) return;
    }
    // Reached only when the scan ends within the time limit. If the last picture overran it, the
    // next frame finds nothing left and unschedules then.
    unschedule(&color_view_level::load_next_thumbnail);
}

void color_view_level::readThumbnail(int slot) {
    const std::size_t index = static_cast<std::size_t>(slot - 1);
    if (thumbnail_read[index]) return;
    // Set before loading, so a slot whose picture fails to load is not tried again every frame,
    // which would also keep the scheduled reader from finishing.
    thumbnail_read[index] = true;
    engine::log("main_I_Vlaue_out=%d", slot);
    // A slot whose picture is missing or unreadable keeps an empty frame.
    engine::Texture* picture = gallery_thumbnail::load(slot);
    if (!picture) return;
    const engine::Vec2 f = design_factors();
    engine::Sprite* thumbnail = engine::Sprite::createWithTexture(picture);
    // The picture is already reduced to the quarter the frame shows.
    const float scale = kThumbnailScale * gallery_thumbnail::kReduction;
    thumbnail->setScale(scale * f.x, scale * f.y);
    thumbnail->setPosition(kThumbnailInFrame);
    frame_sprites[index]->addChild(thumbnail);
    thumbnail_sprites[index] = thumbnail;
}

// Three separate labels, ten design units apart, form a text such as "1/3". Only the first is
// updated later, since the page count is fixed once init has run.
void color_view_level::addPageIndicator() {
    page_label = indicatorLabel(decimal(Which_Page), {490, 90});
    addChild(page_label, 10);
    slash_label = indicatorLabel("/", {500, 90});
    addChild(slash_label, 10);
    page_count_label = indicatorLabel(decimal(page_count), {510, 90});
    addChild(page_count_label, 10);
}

void color_view_level::check_which_page() {
    const std::string page = decimal(Which_Page);
    // The text is set only when the number has changed, as this runs every frame.
    if (page_label->text() != page) page_label->setText(page);
}

void color_view_level::ScaleMyView() { scale_view_for_banner(this); }

void color_view_level::ScaleMyView_Init() { scale_view_for_banner_init(this); }

// Converts to this layer's own coordinates, the space in which back_sprite's bounding box is
// given. The callers check for an empty list first, because front() needs an element.
void color_view_level::storeTouchPoint(const std::vector<engine::Touch*>& touches) {
    touch_point = convertToNodeSpace(touches.front()->location());
}

// The back button acts on touch down, not on release. Its current bounding box is tested, so the
// hit area moves along while the button slides in.
void color_view_level::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches);
    if (!back_sprite->boundingBox().containsPoint(touch_point)) return;
    engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
    engine::Director::instance().replaceScene(HelloWorld::scene());
}

void color_view_level::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touch_point.x, touch_point.y);
}

void color_view_level::touchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touch_point.x, touch_point.y);
    // The paged layer has already judged this very touch.
    if (Touch_Tap != 1) return;
    const int slot = tappedSlot();
    if (slot == 0) return;
    engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
    // These globals are written before Design_Lanscape::scene() is called, so the new screen is
    // built with the tapped slot already in photo_click.
    is_comefrom_home_drawing_sheet = 0;
    color_view_check_image = 1;
    photo_click = slot;
    engine::log("photo_click====%d", slot);
    engine::Director::instance().replaceScene(Design_Lanscape::scene());
}

int color_view_level::tappedSlot() {
    for (int k = 1; k <= frame_count; ++k) {
        const std::size_t index = static_cast<std::size_t>(k - 1);
        // All pages share the four places; only the page in view counts. An
        // empty frame opens too: free drawing then starts on a blank sheet.
        if (pageOfSlot(k) == Which_Page && frame_sprites[index]->boundingBox().containsPoint(touch_point)) return k;
    }
    return 0;
}

// Unlike the on-screen button, the key silences running effects and leaves with a one-second fade.
void color_view_level::backKeyPressed() {
    engine::AudioEngine::shared().stopAllEffects();
    engine::Director::instance().replaceSceneWithFade(HelloWorld::scene(), 1.0f);
}
